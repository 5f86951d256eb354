// <-- CLI SHELL MODE -->
// The derivatives of the dynamics on every bundled arm in both conventions and on random robots
// of mixed joints with drives: vandra_id_derivatives against central differences of vandra
// (relative 1e-6, a step per sample) and fourth-order differences (1e-9); d tau / d qdd = M
// (vandra is linear in the accelerations) to 1e-12; at rest the position derivative is that of
// vandra_gravity's torques, with the robot's gravity and with another; vandra_fd_derivatives
// against differences of vandra_accel and M^-1 M = 1 to 1e-12; Coulomb friction has no slope at
// zero velocity.
exec(get_absolute_file_path("derivatives.tst") + "identification_helpers.sce", -1);

arms = td_arms();
S = 3;
g_other = [0.3, -0.5, 9.7];
for a = 1:size(arms)
    name = arms(a)(1);
    rob = arms(a)(2);
    n = rob.n;
    rand("seed", 100 + a);
    [Q, QD, QDD] = ti_samples(n, S);

    [Dq, Dqd] = vandra_id_derivatives(rob, Q, QD, QDD);
    assert_checkequal(size(Dq), [n, n * S]);
    assert_checkequal(size(Dqd), [n, n * S]);
    deff("T = by_q(X)", "T = vandra(rob, X, QD, QDD)");
    deff("T = by_qd(X)", "T = vandra(rob, Q, X, QDD)");
    deff("T = by_qdd(X)", "T = vandra(rob, Q, QD, X)");
    central = list(list(), list());
    fourth = list(list(), list());
    slope = list();
    for k = 1:n
        central(1)(k) = ti_difference(by_q, Q, k, 2);
        central(2)(k) = ti_difference(by_qd, QD, k, 2);
        fourth(1)(k) = ti_difference(by_q, Q, k, 4);
        fourth(2)(k) = ti_difference(by_qd, QD, k, 4);
        H = zeros(QDD);
        H(:, k) = 1;
        slope(k) = (by_qdd(QDD + H) - by_qdd(QDD - H)) / 2;
    end
    M = vandra_inertia(rob, Q);
    for j = 1:S
        label = msprintf("%s, sample %d", name, j);
        got = list(td_block(Dq, j, n), td_block(Dqd, j, n));
        for m = 1:2
            td_check_close(got(m), ti_sample_matrix(central(m), j), 1e-6, 1, ..
                label + ", central differences " + string(m));
            td_check_close(got(m), ti_sample_matrix(fourth(m), j), 1e-9, 1, ..
                label + ", fourth-order differences " + string(m));
        end
        td_check_close(ti_sample_matrix(slope, j), td_block(M, j, n), 1e-12, 1, label + ", d tau/d qdd");
    end
    // A gravity argument is the robot's gravity for the call.
    other = rob;
    other.gravity = g_other;
    [Eq, Eqd] = vandra_id_derivatives(other, Q, QD, QDD);
    [Fq, Fqd] = vandra_id_derivatives(rob, Q, QD, QDD, g_other);
    assert_checkequal([Fq, Fqd], [Eq, Eqd]);

    // At rest: the derivative of the gravity torques, and the velocities' derivative the viscous
    // friction alone.
    Z = zeros(Q);
    for g = list(rob.gravity, g_other)
        [Rq, Rqd] = vandra_id_derivatives(rob, Q, Z, Z, g);
        deff("T = gravity_of(X)", "T = vandra_gravity(rob, X, g)");
        viscous = zeros(n, n);
        gravity = list();
        for k = 1:n
            gravity(k) = ti_difference(gravity_of, Q, k, 4);
            viscous(k, k) = vandra_get(rob, k, "G")^2 * vandra_get(rob, k, "B");
        end
        for j = 1:S
            td_check_close(td_block(Rq, j, n), ti_sample_matrix(gravity, j), 1e-9, 1, ..
                name + ": at rest, the derivative of the gravity torques");
            assert_checkequal(td_block(Rqd, j, n), viscous);
        end
    end

    // The forward dynamics' derivatives at the torques of the samples.
    TAU = vandra(rob, Q, QD, QDD);
    [Aq, Aqd, Minv] = vandra_fd_derivatives(rob, Q, QD, TAU);
    deff("A = accel_q(X)", "A = vandra_accel(rob, X, QD, TAU)");
    deff("A = accel_qd(X)", "A = vandra_accel(rob, Q, X, TAU)");
    deff("A = accel_tau(X)", "A = vandra_accel(rob, Q, QD, X)");
    fd = list(list(), list(), list());
    for k = 1:n
        fd(1)(k) = ti_difference(accel_q, Q, k, 2);
        fd(2)(k) = ti_difference(accel_qd, QD, k, 2);
        fd(3)(k) = ti_difference(accel_tau, TAU, k, 2);
    end
    got = list(Aq, Aqd, Minv);
    for j = 1:S
        for m = 1:3
            td_check_close(td_block(got(m), j, n), ti_sample_matrix(fd(m), j), 1e-6, 1, ..
                msprintf("%s, sample %d, forward derivative %d", name, j, m));
        end
        td_check_close(td_block(Minv, j, n) * td_block(M, j, n), eye(n, n), 1e-12, 1, ..
            name + ": M^-1 M");
    end
    // Fewer outputs: the first ones, the same.
    [Bq, Bqd] = vandra_fd_derivatives(rob, Q, QD, TAU);
    assert_checkequal([Bq, Bqd], [Aq, Aqd]);
    assert_checkequal(vandra_id_derivatives(rob, Q, QD, QDD), Dq);
end

// Coulomb friction jumps at zero velocity and has no slope there: with a velocity exactly +0 or
// -0 the derivative is that of the velocities on either side.
rob = vandra_model("puma560");
rand("seed", 3);
[Q, QD, QDD] = ti_samples(6, 1);
[a, near] = vandra_id_derivatives(rob, Q, [QD(1:2), 1e-300, QD(4:6)], QDD);
for zero = [0, -0, -1e-300]
    [a, at_zero] = vandra_id_derivatives(rob, Q, [QD(1:2), zero, QD(4:6)], QDD);
    td_check_close(at_zero, near, 1e-15, 1, "the slope at zero velocity");
end

// No samples: empty results.
[a, b] = vandra_id_derivatives(rob, [], [], []);
assert_checkequal([a, b], []);
[a, b, c] = vandra_fd_derivatives(rob, zeros(0, 6), zeros(0, 6), zeros(0, 6));
assert_checkequal([a, b, c], []);
