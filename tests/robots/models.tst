// <-- CLI SHELL MODE -->
// The bundled arms of vandra_model: the standard and the modified description of each are the
// same physical arm, the planar arm obeys its closed-form equations of motion, the stretched-out
// PUMA 560 holds its weight with the torques of a hand computation, and the PUMA 560 without its
// drives gives the torques of the tests' hand-built description of it.
here = get_absolute_file_path("models.tst");
exec(here + "robot_helpers.sce", -1);
root = here + "../../";

models = ["puma560", "stanford", "scara", "planar2"];
axes = [6 6 4 2];
joints = list(zeros(1, 6), [0 0 1 0 0 0], [0 0 1 0], [0 0]);
for k = 1:size(models, "*")
    standard = vandra_model(models(k));
    assert_checkequal(typeof(standard), "robot");
    assert_checkequal(list(standard.n, standard.dh), list(axes(k), 0));
    assert_checkequal(vandra_model(models(k), "standard"), standard);
    assert_checkequal(vandra_model(models(k), 0), standard);
    modified = vandra_model(models(k), dh="modified");
    assert_checkequal(modified, vandra_model(models(k), 1));
    assert_checkequal(modified.dh, 1);
    n = axes(k);
    for j = 1:n
        assert_checkequal(vandra_get(standard, j, "joint"), joints(k)(j));
        assert_checkequal(vandra_get(modified, j, "joint"), joints(k)(j));
    end
    // A model is a valid builder robot: rebuilt, it is unchanged.
    warning("off");
    assert_checkequal(vandra_robot(standard), standard);
    assert_checkequal(vandra_robot(modified), modified);
    warning("on");

    // The same torques on random states, with the robot's gravity and with any gravity, and
    // without the drives; with a tip load where both conventions put the last frame at the tip.
    rand("seed", k);
    X = 4 * rand(40, 3 * n) - 2;
    X(1:5, n + 1:2 * n) = 0;  // at rest: no Coulomb friction
    g = 20 * rand(1, 3) - 10;
    bare_standard = standard;
    bare_modified = modified;
    for j = 1:n
        bare_standard = vandra_set(bare_standard, j, "G", 0);
        bare_modified = vandra_set(bare_modified, j, "G", 0);
    end
    pairs = list(list(standard, modified), list(bare_standard, bare_modified));
    for pair = pairs
        tau = vandra(pair(1), X);
        assert_checkalmostequal(vandra(pair(2), X), tau, 1e-10, 1e-10 * max(abs(tau)));
        tau = vandra(pair(1), X, g);
        assert_checkalmostequal(vandra(pair(2), X, g), tau, 1e-10, 1e-10 * max(abs(tau)));
        last = pair(1).links(n);
        if last.a == 0 & last.alpha == 0 then
            Fext = 10 * rand(1, 6) - 5;
            tau = vandra(pair(1), X, g, Fext);
            assert_checkalmostequal(vandra(pair(2), X, g, Fext), tau, 1e-10, 1e-10 * max(abs(tau)));
        end
    end
end

// Planar two-link arm with point masses at the link ends: Lagrange's equations, with the
// model's unit lengths and masses and with others set in their place.
function tau = point_mass_torques(l1, l2, m1, m2, g, q, qd, qdd)
    c2 = cos(q(:, 2));
    h = m2 * l1 * l2 * sin(q(:, 2));
    M11 = m1 * l1^2 + m2 * (l1^2 + 2 * l1 * l2 * c2 + l2^2);
    M12 = m2 * (l1 * l2 * c2 + l2^2);
    M22 = m2 * l2^2;
    gravity1 = (m1 + m2) * g * l1 * cos(q(:, 1)) + m2 * g * l2 * cos(q(:, 1) + q(:, 2));
    gravity2 = m2 * g * l2 * cos(q(:, 1) + q(:, 2));
    tau = [M11 .* qdd(:, 1) + M12 .* qdd(:, 2) - h .* (2 * qd(:, 1) .* qd(:, 2) + qd(:, 2).^2) + ..
        gravity1, M12 .* qdd(:, 1) + M22 * qdd(:, 2) + h .* qd(:, 1).^2 + gravity2];
endfunction
planar = vandra_model("planar2");
assert_checkequal(list(planar.links(1).a, planar.links(2).a, planar.links(1).m, ..
    planar.links(2).m, planar.gravity), list(1, 1, 1, 1, [0 9.81 0]));
rand("seed", 7);
Q = 4 * rand(30, 2) - 2; QD = 4 * rand(30, 2) - 2; QDD = 4 * rand(30, 2) - 2;
expected = point_mass_torques(1, 1, 1, 1, 9.81, Q, QD, QDD);
assert_checkalmostequal(vandra(planar, Q, QD, QDD), expected, 1e-12, 1e-12);
assert_checkalmostequal(vandra(vandra_model("planar2", "modified"), Q, QD, QDD), expected, ..
    1e-12, 1e-12);
other = vandra_set(vandra_set(vandra_set(vandra_set(planar, 1, "a", 0.7), 2, "a", 0.45), 1, ..
    "m", 2.5), 2, "m", 0.8);
assert_checkalmostequal(vandra(other, Q, QD, QDD), ..
    point_mass_torques(0.7, 0.45, 2.5, 0.8, 9.81, Q, QD, QDD), 1e-12, 1e-12);
// Stretched out horizontally and at rest: each joint holds the weights beyond it.
assert_checkalmostequal(vandra(planar, [0 0 0 0 0 0]), [9.81 * (1 * 1 + 1 * 2), 9.81 * 1], 1e-14);

// PUMA 560 at rest with the forearm stretched forward (q3 = -90 degrees): the centres of mass
// lie, along the base x axis, at 0.4318 - 0.3638 (link 2), 0.4318 + 0.070 (link 3),
// 2 * 0.4318 + 0.019 (link 4), 2 * 0.4318 (link 5) and 2 * 0.4318 + 0.032 (link 6); joints 2 and
// 3 turn about horizontal axes along -y through x = 0 and x = 0.4318, so each holds g times the
// sum of m x beyond it, joint 5 (axis along -y through x = 0.8636) the last link's 0.032 arm.
m = [17.4 4.8 0.82 0.34 0.09];
x = [0.4318 - 0.3638, 0.4318 + 0.070, 0.8636 + 0.019, 0.8636, 0.8636 + 0.032];
hand = 9.81 * [0, sum(m .* x), sum(m(2:5) .* (x(2:5) - 0.4318)), 0, 0.09 * 0.032, 0];
for dh = ["standard", "modified"]
    tau = vandra(vandra_model("puma560", dh), [0 0 -%pi/2 0 0 0], zeros(1, 6), zeros(1, 6));
    assert_checkalmostequal(tau, hand, 1e-12, 1e-12);
end

// The PUMA 560 without its drives is the hand-built arm of the tests, items written out as plain
// lists, bit for bit in the standard convention.
exec(root + "tests/scilab_dynamics/six_axis_arm.sce", -1);
rand("seed", 9);
X = 4 * rand(25, 18) - 2;
bare = vandra_model("puma560");
for j = 1:6
    bare = vandra_set(bare, j, "G", 0);
end
assert_checkequal(vandra(bare, X), vandra(six_axis_arm(), X));
// Its drive terms, joint by joint: motor inertia, viscous and Coulomb friction through the gear.
puma = vandra_model("puma560");
G = [62.6111, 107.815, 53.7063, 76.0364, 71.923, 76.686];
Jm = [200e-6, 200e-6, 200e-6, 33e-6, 33e-6, 33e-6];
B = [1.48e-3, 0.817e-3, 1.38e-3, 71.2e-6, 82.6e-6, 36.7e-6];
Tc = [0.395 0.126 0.132 11.2e-3 9.26e-3 3.96e-3; -0.435 -0.071 -0.105 -16.9e-3 -14.5e-3 -10.5e-3];
q = [0.3 -0.2 0.5 0.1 -0.4 0.7];
qd = [0.5 -0.5 0.5 -0.5 0.5 -0.5];
qdd = [1 -2 3 -1 2 -3];
drive = G.^2 .* (Jm .* qdd + B .* qd) + abs(G) .* [Tc(1, 1), Tc(2, 2), Tc(1, 3), Tc(2, 4), ..
    Tc(1, 5), Tc(2, 6)];
assert_checkalmostequal(vandra(puma, q, qd, qdd) - vandra(bare, q, qd, qdd), drive, 1e-12, 1e-12);
