// <-- CLI SHELL MODE -->
// vandra's joint forces against reference values and closed-form dynamics.
exec(get_absolute_file_path("dynamics.tst") + "robots.sce", -1);

// One revolute link, standard convention, holding its mass against gravity: m g lc = 9.81.
one = vd_robot(list(vd_mass_link(1, 0, 0, 0, 0, 2, [-0.5 0 0], zeros(3, 3))), 0, [0 9.81 0]);
assert_checkalmostequal(vandra(one, [0 0 0]), 9.81, 1e-14);

// The two-link planar arm in both conventions, at the reference state and at many random ones.
q = [0.3 -0.7]; qd = [0.5 1.2]; qdd = [0.9 -0.4];
rand("seed", 7);
S = 25;
Q = [q; 4 * rand(S, 2, "uniform") - 2];
QD = [qd; 4 * rand(S, 2, "uniform") - 2];
QDD = [qdd; 4 * rand(S, 2, "uniform") - 2];
expected = vd_planar_torques(Q, QD, QDD);
assert_checkalmostequal(expected(1, :), [32.8039 5.9577], 0, 5e-5);
for dh = [0 1]
    arm = vd_planar_arm(dh);
    assert_checkalmostequal(vandra(arm, [q qd qdd]), [32.8039 5.9577], 0, 5e-5);
    assert_checkalmostequal(vandra(arm, [Q QD QDD]), expected, 1e-12, 1e-12);
end

// A prismatic joint sliding along the base z axis against gravity: m (g + qdd) in either
// convention, whatever the velocity and the centre of mass.
for dh = [0 1]
    slider = vd_robot(list(vd_mass_link(0, 0, 0, 0, 1, 4, [0.3 -0.2 0.7], zeros(3, 3))), dh, ..
        [0 0 9.81]);
    assert_checkalmostequal(vandra(slider, [0.5 3 0.2]), 40.04, 1e-14);
end

// Polar arm (a revolute joint, then a prismatic one): centrifugal and Coriolis terms, with the
// slider's position taken as joint coordinate plus q_offset, in both conventions.
m = 1.7; q_offset = 0.25;
Q = [0.3 0.6; -1 1.1; 2 0.4]; QD = [0.5 -0.3; 1.5 0.8; -2 0]; QDD = [0.7 0.2; 0 -1; 0.4 0.9];
expected = vd_polar_torques(m, Q(:, 2) + q_offset, QD, QDD);
for dh = [0 1]
    assert_checkalmostequal(vandra(vd_polar_arm(dh, m, q_offset), Q, QD, QDD), expected, ..
        1e-12, 1e-12);
end

// q_offset: a revolute joint with offset 0.1 at coordinate 0.2 turns to 0.3, a prismatic one
// slides to 0.3 (shown above with the polar arm); the pendulum then holds m g lc cos(0.3).
pendulum = vd_robot(list(vd_link(1, 0, 0, 0, 0, 0.1, 2, [-0.5 0 0], zeros(3, 3), 0, 0, 0, ..
    [0 0])), 0, [0 9.81 0]);
assert_checkalmostequal(vandra(pendulum, [0.2 0 0]), 9.81 * cos(0.3), 1e-14);

// Drive terms of a massless link: G^2 Jm qdd + G^2 Bm qd + Coulomb friction times |G|, the
// friction value for the sign of the velocity carrying its own sign.
Jm = 0.02; G = -3; Bm = 0.5; Tc = [0.4 -0.3];
drive = vd_robot(list(vd_link(0, 0, 0, 0, 0, 0, 0, [0 0 0], zeros(3, 3), Jm, G, Bm, Tc)), 0, ..
    [0 0 9.81]);
qd = [2; -2; 0]; qdd = [1.5; 1.5; 1.5];
coulomb = [Tc(1); Tc(2); 0] * abs(G);
assert_checkalmostequal(vandra(drive, [zeros(3, 1) qd qdd]), ..
    G^2 * Jm * qdd + G^2 * Bm * qd + coulomb, 1e-14);

// External load at the tip of the planar arm, at rest: the joints add the load's torques about
// their axes. The load acts at the last frame's origin: the tip in the standard convention, the
// second joint in the modified one.
q = [0.4 0.9]; fext = [2 -1 0 0 0 0.3];
[R, o2, tip] = vd_planar_pose(q);
F = R * fext(1:2)';
for dh = [0 1]
    arm = vd_planar_arm(dh);
    at = tip;
    if dh == 1 then
        at = o2;
    end
    tip_torques = [vd_cross2(at, F), vd_cross2(at - o2, F)] + fext(6);
    unloaded = vandra(arm, [q 0 0 0 0], [0 9.81 0]);
    loaded = vandra(arm, [q 0 0 0 0], [0 9.81 0], fext);
    assert_checkalmostequal(loaded - unloaded, tip_torques, 1e-12);
end

// The six-axis arm of the demos, at random joint states.
exec(get_absolute_file_path("dynamics.tst") + "six_axis_arm.sce", -1);
six = six_axis_arm();
q = 2 * rand(1, 6, "uniform") - 1;
qd = 2 * rand(1, 6, "uniform") - 1;
zero = zeros(1, 6);
// At rest the joints hold the gradient of the potential energy (central differences).
h = 1e-6;
gradient = zeros(1, 6);
for k = 1:6
    e = zero;
    e(k) = h;
    gradient(k) = (vd_potential_energy(six, q + e) - vd_potential_energy(six, q - e)) / (2 * h);
end
assert_checkalmostequal(vandra(six, q, zero, zero), gradient, 1e-7, 1e-9);
// Unit accelerations without gravity give the columns of the mass matrix: symmetric, positive
// definite; and the velocity terms satisfy qd'*c(q, qd) = qd'*dM/dt*qd / 2.
function M = vd_mass_matrix(rob, q)
    M = vandra(rob, ones(6, 1) * q, zeros(6, 6), eye(6, 6), [0 0 0]);
endfunction
M = vd_mass_matrix(six, q);
assert_checkalmostequal(M, M', 1e-12, 1e-14);
R = chol((M + M') / 2);  // fails unless positive definite
h = 1e-5;
dM = (vd_mass_matrix(six, q + h * qd) - vd_mass_matrix(six, q - h * qd)) / (2 * h);
c = vandra(six, q, qd, zero, [0 0 0]);
assert_checkalmostequal(c * qd', qd * dM * qd' / 2, 1e-7);

// Each row depends on its own sample only: reordering the samples reorders the rows, exactly.
arm = vd_planar_arm(0);
X = 2 * rand(12, 6, "uniform") - 1;
p = [5 12 1 7 3 9 2 11 4 10 6 8];
tau = vandra(arm, X);
assert_checkequal(vandra(arm, X(p, :)), tau(p, :));

// A robot without links: an empty joint matrix (0 x 0 on this host) gives an empty result.
none = vd_robot(list(), 0, [0 0 9.81]);
assert_checkequal(vandra(none, []), []);
assert_checkequal(vandra(none, [], [], [], [0 0 1]), []);
