// <-- CLI SHELL MODE -->
// The regressor and the parameter vector on every bundled arm in both conventions and on random
// robots of mixed joints with drives: Y p = vandra's torques to 1e-12 relative, with the robot's
// gravity and with another; vandra_dynparams' round trips to the bit, and a robot written from
// another's parameters moving as that one does; the base parameters of the planar two-link arm
// (its closed form), the same count in both conventions, and the combinations that B states.
exec(get_absolute_file_path("regressor.tst") + "identification_helpers.sce", -1);

arms = td_arms();
S = 5;
g_other = [0.3, -0.5, 9.7];
for a = 1:size(arms)
    name = arms(a)(1);
    rob = arms(a)(2);
    n = rob.n;
    rand("seed", 200 + a);
    [Q, QD, QDD] = ti_samples(n, S);
    p = vandra_dynparams(rob);
    assert_checkequal(size(p), [14 * n, 1]);
    for g = list(rob.gravity, g_other)
        Y = vandra_regressor(rob, Q, QD, QDD, g);
        assert_checkequal(size(Y), [S * n, 14 * n]);
        tau = ti_stacked(vandra(rob, Q, QD, QDD, g));
        td_check_close(Y * p, tau, 1e-12, 1, name + ": Y p = vandra");
    end
    // The robot's own parameters leave it as it is.
    assert_checkequal(vandra_dynparams(rob, p), rob);
    assert_checkequal(vandra_dynparams(rob, p'), rob);
    // Another robot's parameters give themselves back, and its torques.
    other = arms(modulo(a, size(arms)) + 1)(2);
    if other.n == n then
        q = vandra_dynparams(other);
        written = vandra_dynparams(rob, q);
        assert_checkequal(vandra_dynparams(written), q);
        assert_checkequal(vandra_dynparams(vandra_dynparams(written, p)), p);
    end
end

// Parameters computed elsewhere: random bodies and drives written into the arm; the arm then
// moves with them (vandra and the regressor agree), and the vector comes back up to rounding (to
// the bit only where the vector is that of some robot, as above: not every vector is).
rob = vandra_model("puma560", "modified");
rand("seed", 7);
p = vandra_dynparams(rob);
for k = 1:6
    first = 14 * (k - 1);
    m = 1 + 3 * rand();
    c = 0.2 * rand(3, 1) - 0.1;
    [U, R] = qr(rand(3, 3) - 0.5);
    Ic = U * diag(0.01 + 0.05 * rand(3, 1)) * U';
    Ic = (Ic + Ic') / 2;
    Io = Ic + m * (c' * c * eye(3, 3) - c * c');
    p(first + (1:14)) = [m; m * c; Io(1, 1); Io(2, 2); Io(3, 3); Io(1, 2); Io(1, 3); Io(2, 3); ..
        1e-4 * rand(); 1e-3 * rand(); 0.1 * rand(); -0.1 * rand()];
end
written = vandra_dynparams(rob, p);
td_check_close(vandra_dynparams(written), p, 1e-15, 1, "written parameters");
[Q, QD, QDD] = ti_samples(6, S);
td_check_close(vandra_regressor(rob, Q, QD, QDD) * p, ti_stacked(vandra(written, Q, QD, QDD)), ..
    1e-12, 1, "written parameters: Y p = vandra");

// The planar two-link arm: with gravity in the plane of motion six combinations of the inertial
// parameters act (ZZ1 + l1^2 m2, MX1 + l1 m2, MY1, ZZ2, MX2, MY2), with gravity across it four;
// drives add the viscous and both Coulomb parameters of each joint and the motor inertia of
// joint 2 (joint 1's merges with ZZ1).
planar = vandra_model("planar2");
driven = planar;
for k = 1:2
    driven = vandra_set(driven, k, "G", 40);
    driven = vandra_set(driven, k, "Jm", 1e-4);
    driven = vandra_set(driven, k, "B", 1e-3);
end
across = planar;
across.gravity = [0 0 9.81];
cases = list(list(planar, 6), list(across, 4), list(driven, 13));
for c = cases
    for dh = ["standard", "modified"]
        rob = vandra_robot(c(1), dh=dh);
        [idx, B] = vandra_base_params(rob);
        assert_checkequal(size(idx, "*"), c(2));
    end
end
// B selects the base columns and states every column as their combination, on states other than
// those it was found on: Y = Y(:, idx) B', and so Y p = Y(:, idx) beta for beta = B' p. The same
// result on every call.
for c = list(vandra_model("puma560"), vandra_model("stanford", "modified"), driven, ..
        td_random_robot(5, "standard", [0 1 0 0 1]))
    [idx, B] = vandra_base_params(c);
    n = c.n;
    r = size(idx, "*");
    assert_checkequal(size(B), [14 * n, r]);
    assert_checkequal(B(idx, :), eye(r, r));
    assert_checktrue(and(diff(idx) > 0));
    [idx2, B2] = vandra_base_params(c);
    assert_checkequal([idx2; B2], [idx; B]);
    assert_checkequal(vandra_base_params(c), idx);
    rand("seed", 9);
    [Q, QD, QDD] = ti_samples(n, 20);
    Y = vandra_regressor(c, Q, QD, QDD);
    td_check_close(Y(:, idx) * B', Y, 1e-12, 1, "Y = Y(:, idx) B''");
    beta = B' * vandra_dynparams(c);
    td_check_close(Y(:, idx) * beta, ti_stacked(vandra(c, Q, QD, QDD)), 1e-12, 1, ..
        "Y(:, idx) beta = vandra");
end
// A robot without links has none (its n the number of its links, as the builders require).
none = vandra_robot(vandra_link(a=1));
none.links = list();
none.n = 0;
[idx, B] = vandra_base_params(none);
assert_checkequal([idx, B], []);
