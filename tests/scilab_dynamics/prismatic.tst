// <-- CLI SHELL MODE -->
// A prismatic link whose centre of mass lies off its joint axis: the link's fixed angle theta
// turns the centre of mass about that axis, so it shows in the torque of the joint before it.
exec(get_absolute_file_path("prismatic.tst") + "robots.sce", -1);

// Joint 1 turns about the base z axis; joint 2, a massless revolute link's successor, slides
// along the same axis, its frame turned by the fixed angle theta about it (no twist, no length:
// the same frames in the standard and the modified convention). Link 2 carries mass m at r in its
// own frame, inertia I about its centre of mass.
m = 1.3;
r = [0.4 -0.25 0.15];
I = [0.02 0.001 0.003; 0.001 0.03 -0.002; 0.003 -0.002 0.05];
q_offset = 0.2;
g = [1.5 -2.5 9.81];
function rob = pm_robot(theta, dh)
    turning = vd_mass_link(0, 0, 0, 0, 0, 0, [0 0 0], zeros(3, 3));
    sliding = vd_link(0, 0, 0, theta, 1, q_offset, m, r, I, 0, 0, 0, [0 0]);
    rob = vd_robot(list(turning, sliding), dh, g);
endfunction

// Lagrange's equations. The centre of mass is at Rz(phi) r + [0 0 rz + d] with phi = q1 + theta
// and d = q2 + q_offset; the potential is m g.p (g is the acceleration given to the base). The
// slide is along the turning axis, so the centre of mass keeps its distance rho from it: no
// Coriolis or centrifugal term reaches either joint, and of I only the element about z does.
function tau = pm_torques(theta, Q, QD, QDD)
    phi = Q(:, 1) + theta;
    c = cos(phi);
    s = sin(phi);
    rho2 = r(1)^2 + r(2)^2;
    dp_dphi_x = -s * r(1) - c * r(2);
    dp_dphi_y = c * r(1) - s * r(2);
    tau = [(I(3, 3) + m * rho2) * QDD(:, 1) + m * (g(1) * dp_dphi_x + g(2) * dp_dphi_y), ..
        m * (QDD(:, 2) + g(3))];
endfunction

rand("seed", 11);
S = 12;
Q = 6 * rand(S, 2, "uniform") - 3;
QD = 4 * rand(S, 2, "uniform") - 2;
QDD = 4 * rand(S, 2, "uniform") - 2;
for theta = [0.3 -1.1 2.6]
    expected = pm_torques(theta, Q, QD, QDD);
    for dh = [0 1]
        rob = pm_robot(theta, dh);
        assert_checkalmostequal(vandra(rob, Q, QD, QDD), expected, 1e-12, 1e-12);
        assert_checkalmostequal(vandra(rob, [Q QD QDD]), expected, 1e-12, 1e-12);
    end
end

// At rest with theta = pi/2 and q1 = 0 the centre of mass sits at (-ry, rx, .): joint 1 holds
// -m (gx rx + gy ry), the slider m gz.
rob = pm_robot(%pi / 2, 0);
assert_checkalmostequal(vandra(rob, [0 0.5 0 0 0 0]), ..
    [-m * (g(1) * r(1) + g(2) * r(2)), m * g(3)], 1e-14);
