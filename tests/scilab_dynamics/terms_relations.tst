// <-- CLI SHELL MODE -->
// The relations that define the terms of the equation of motion, the forward dynamics and the
// kinematics, on every bundled arm in both conventions and on random robots of mixed joints with
// offsets and drives:
//   vandra(robot, Q, QD, QDD) = M(q) qdd + C(q, qd) qd + g(q) + friction(qd), sample by sample;
//   vandra_accel the inverse of vandra, with a gravity override and a tip load;
//   M symmetric and positive definite, qd' M qd twice the kinetic energy of the links and rotors;
//   the Jacobian a central difference of vandra_fkine, in the base and in the tool frame;
//   the tip load's torques J' Fext (virtual work);
//   both conventions of one arm: the same link frames and joint-space terms.
exec(get_absolute_file_path("terms_relations.tst") + "terms_helpers.sce", -1);

arms = td_arms();
S = 6;
g_other = [0.4, -1.2, 9.7];
fext = [2; -1.5; 0.7; 0.3; -0.2; 0.25];
for a = 1:size(arms)
    name = arms(a)(1);
    rob = arms(a)(2);
    n = rob.n;
    rand("seed", a);
    [Q, QD, QDD] = td_samples(n, S);

    // The equation of motion, term by term, for every sample.
    tau = vandra(rob, Q, QD, QDD);
    M = vandra_inertia(rob, Q);
    C = vandra_coriolis(rob, Q, QD);
    g = vandra_gravity(rob, Q);
    f = vandra_friction(rob, QD);
    assert_checkequal(size(M), [n, n * S]);
    assert_checkequal([size(C); size(g); size(f)], [S n; S n; S n]);
    for j = 1:S
        Mj = td_block(M, j, n);
        inertial = (Mj * QDD(j, :)')';
        scale = max(abs([tau(j, :), inertial, C(j, :), g(j, :), f(j, :)]));
        td_check_close(inertial + C(j, :) + g(j, :) + f(j, :), tau(j, :), 1e-10, scale, ..
            name + ": M qdd + C qd + g + f, sample " + string(j));
        // Symmetric by construction, positive definite.
        assert_checkequal(Mj, Mj');
        assert_checktrue(min(spec(Mj)) > 0);
    end
    // Gravity with an override is that of a robot with that gravity; velocity products do not
    // depend on gravity, friction not on the joint positions.
    other = rob;
    other.gravity = g_other;
    assert_checkequal(vandra_gravity(rob, Q, g_other), vandra_gravity(other, Q));
    assert_checkequal(vandra_coriolis(other, Q, QD), C);
    assert_checkequal(vandra_gravity(rob, Q, [0 0 0]), zeros(S, n));

    // The forward dynamics invert vandra, with a gravity override and a tip load.
    tau_load = vandra(rob, Q, QD, QDD, g_other, fext);
    qdd = vandra_accel(rob, Q, QD, tau_load, g_other, fext);
    td_check_close(qdd, QDD, 1e-9, 1, name + ": vandra_accel(vandra(qdd)) = qdd");
    td_check_close(vandra(rob, Q, QD, qdd, g_other, fext), tau_load, 1e-9, 1, ..
        name + ": vandra(vandra_accel(tau)) = tau");
    td_check_close(vandra_accel(rob, Q, QD, tau), QDD, 1e-9, 1, name + ": the robot''s gravity");
    td_check_close(vandra_accel(rob, Q, QD, vandra(rob, Q, QD, QDD, g_other), g_other), QDD, ..
        1e-9, 1, name + ": gravity override");
    // Fext of any shape with six elements.
    assert_checkequal(vandra_accel(rob, Q, QD, tau_load, g_other, fext'), qdd);

    // The tip load: by virtual work, its joint torques are J' Fext, the Jacobian of the last
    // link's frame origin in that frame (where Fext acts).
    J_tool = vandra_jacobian(rob, Q, "tool");
    J_base = vandra_jacobian(rob, Q);
    assert_checkequal(vandra_jacobian(rob, Q, "base"), J_base);
    T = vandra_fkine(rob, Q);
    unloaded = vandra(rob, Q, QD, QDD, g_other);
    for j = 1:S
        Jt = td_block(J_tool, j, n);
        td_check_close(tau_load(j, :) - unloaded(j, :), (Jt' * fext)', 1e-10, ..
            max(abs(tau_load(j, :))), name + ": tip load torques, sample " + string(j));
        // The tool frame's Jacobian is the base frame's turned into the last link's frame.
        R = T(1:3, 4 * j - 3:4 * j - 1);
        Jb = td_block(J_base, j, n);
        td_check_close(Jt, [R' * Jb(1:3, :); R' * Jb(4:6, :)], 1e-13, 1, name + ": J tool");
    end

    // The Jacobian against a central difference of the tool pose along each joint, in one call
    // of vandra_fkine for all the displaced samples.
    h = 1e-6;
    q = Q(1, :);
    Jb = td_block(J_base, 1, n);
    Jt = td_block(J_tool, 1, n);
    R = T(1:3, 1:3);
    plus = vandra_fkine(rob, ones(n, 1) * q + h * eye(n, n));
    minus = vandra_fkine(rob, ones(n, 1) * q - h * eye(n, n));
    for k = 1:n
        Tp = td_block(plus, k, 4);
        Tm = td_block(minus, k, 4);
        v = (Tp(1:3, 4) - Tm(1:3, 4)) / (2 * h);
        w = td_unskew((Tp(1:3, 1:3) - Tm(1:3, 1:3)) / (2 * h) * R');
        td_check_close(Jb(:, k), [v; w], 1e-7, 1, name + ": Jacobian column " + string(k));
        td_check_close(Jt(:, k), [R' * v; R' * w], 1e-7, 1, name + ": tool column " + string(k));
    end

    // qd' M qd is twice the kinetic energy: each link's body from the central difference of its
    // frame (all frames, one call), the rotors G^2 Jm qd^2.
    qd = QD(1, :);
    frames_plus = vandra_fkine(rob, q + h * qd, "all");
    frames_minus = vandra_fkine(rob, q - h * qd, "all");
    frames = vandra_fkine(rob, q, "all");
    energy = 0;
    for k = 1:n
        Tk = td_block(frames, k, 4);
        Tp = td_block(frames_plus, k, 4);
        Tm = td_block(frames_minus, k, 4);
        r = vandra_get(rob, k, "r")';
        com_velocity = ((Tp(1:3, 1:3) - Tm(1:3, 1:3)) * r + Tp(1:3, 4) - Tm(1:3, 4)) / (2 * h);
        w = Tk(1:3, 1:3)' * td_unskew((Tp(1:3, 1:3) - Tm(1:3, 1:3)) / (2 * h) * Tk(1:3, 1:3)');
        energy = energy + vandra_get(rob, k, "m") * (com_velocity' * com_velocity) / 2 + ..
            w' * vandra_get(rob, k, "I") * w / 2 + ..
            vandra_get(rob, k, "G")^2 * vandra_get(rob, k, "Jm") * qd(k)^2 / 2;
    end
    M1 = td_block(M, 1, n);
    td_check_close(qd * M1 * qd' / 2, energy, 1e-7, 1, name + ": kinetic energy");
end

// Both conventions of each bundled arm describe the same physical arm: standard frame k is
// modified frame k moved by Tx(a_k) Rx(alpha_k) of the standard link k, and the joint-space
// terms and the accelerations are the same.
rand("seed", 5);
for name = ["puma560", "stanford", "scara", "planar2"]
    standard = vandra_model(name);
    modified = vandra_model(name, "modified");
    n = standard.n;
    [Q, QD, QDD] = td_samples(n, 4);
    Ts = vandra_fkine(standard, Q, "all");
    Tm = vandra_fkine(modified, Q, "all");
    for j = 1:4
        for k = 1:n
            moved = td_block(Tm, (j - 1) * n + k, 4) * ..
                td_tx(vandra_get(standard, k, "a")) * td_rx(vandra_get(standard, k, "alpha"));
            td_check_close(td_block(Ts, (j - 1) * n + k, 4), moved, 1e-13, 1, ..
                name + ": frame " + string(k) + " of sample " + string(j));
        end
        td_check_close(td_block(vandra_fkine(standard, Q), j, 4), ..
            td_block(Ts, j * n, 4), 0, 1, name + ": the tool pose is the last frame");
    end
    td_check_close(vandra_inertia(modified, Q), vandra_inertia(standard, Q), 1e-12, 1, ..
        name + ": M in both conventions");
    td_check_close(vandra_gravity(modified, Q), vandra_gravity(standard, Q), 1e-12, 1, ..
        name + ": g in both conventions");
    td_check_close(vandra_coriolis(modified, Q, QD), vandra_coriolis(standard, Q, QD), 1e-12, ..
        1, name + ": C qd in both conventions");
    td_check_close(vandra_friction(modified, QD), vandra_friction(standard, QD), 0, 1, ..
        name + ": friction in both conventions");
    tau = vandra(standard, Q, QD, QDD);
    td_check_close(vandra_accel(modified, Q, QD, tau), vandra_accel(standard, Q, QD, tau), ..
        1e-9, 1, name + ": accelerations in both conventions");
    // The angular part of the Jacobian is the same; the linear part differs by the lever
    // between the two origins of the last frame.
    Js = vandra_jacobian(standard, Q);
    Jm = vandra_jacobian(modified, Q);
    Ps = vandra_fkine(standard, Q);
    Pm = vandra_fkine(modified, Q);
    for j = 1:4
        lever = Ps(1:3, 4 * j) - Pm(1:3, 4 * j);
        A = td_block(Jm, j, n);
        td_check_close(td_block(Js, j, n), [A(1:3, :) + cross(A(4:6, :), lever * ones(1, n)); ..
            A(4:6, :)], 1e-12, 1, name + ": Jacobians in both conventions");
    end
end

// Many samples at once give each sample's own result, in every argument form.
rob = vandra_model("puma560");
rand("seed", 9);
[Q, QD, QDD] = td_samples(6, 1001);
M = vandra_inertia(rob, Q);
T = vandra_fkine(rob, Q, "all");
J = vandra_jacobian(rob, Q, "tool");
for j = [1, 2, 500, 1001]
    assert_checkequal(td_block(M, j, 6), vandra_inertia(rob, Q(j, :)));
    assert_checkequal(T(:, 24 * j - 23:24 * j), vandra_fkine(rob, Q(j, :), "all"));
    assert_checkequal(td_block(J, j, 6), vandra_jacobian(rob, Q(j, :), "tool"));
end
tau = vandra(rob, Q, QD, QDD);
qdd = vandra_accel(rob, Q, QD, tau);
assert_checkequal(qdd(500, :), vandra_accel(rob, Q(500, :), QD(500, :), tau(500, :)));
C = vandra_coriolis(rob, Q, QD);
assert_checkequal(C(77, :), vandra_coriolis(rob, Q(77, :), QD(77, :)));
