// <-- CLI SHELL MODE -->
// The planar two-link arm of vandra_model("planar2") (unit lengths, unit point masses at the link
// ends, gravity along +y) in closed form, in both conventions: the mass matrix, gravity and
// velocity-product torques and the forward dynamics of Lagrange's equations, the pose of the last
// frame and its Jacobian; and the drive terms of a single geared link.
exec(get_absolute_file_path("terms_closed_forms.tst") + "terms_helpers.sce", -1);

rand("seed", 4);
S = 9;
Q = %pi * (2 * rand(S, 2) - 1);
QD = 4 * rand(S, 2) - 2;
TAU = 20 * rand(S, 2) - 10;
q1 = Q(:, 1); q2 = Q(:, 2);
c1 = cos(q1); s1 = sin(q1); c2 = cos(q2); s2 = sin(q2);
c12 = cos(q1 + q2); s12 = sin(q1 + q2);
g0 = 9.81;
// Lagrange's equations of point masses m1 = m2 = 1 at the ends of links l1 = l2 = 1.
M11 = 3 + 2 * c2; M12 = 1 + c2; M22 = ones(S, 1);
gravity = [2 * g0 * c1 + g0 * c12, g0 * c12];
coriolis = [-s2 .* (2 * QD(:, 1) .* QD(:, 2) + QD(:, 2).^2), s2 .* QD(:, 1).^2];
b = TAU - coriolis - gravity;
det = M11 .* M22 - M12.^2;
accel = [(M22 .* b(:, 1) - M12 .* b(:, 2)) ./ det, (M11 .* b(:, 2) - M12 .* b(:, 1)) ./ det];

for dh = ["standard", "modified"]
    arm = vandra_model("planar2", dh);
    M = vandra_inertia(arm, Q);
    td_check_close(M(1, 1:2:$)', M11, 1e-14, 1, dh + ": M11");
    td_check_close(M(1, 2:2:$)', M12, 1e-14, 1, dh + ": M12");
    td_check_close(M(2, 1:2:$)', M12, 1e-14, 1, dh + ": M21");
    td_check_close(M(2, 2:2:$)', M22, 1e-14, 1, dh + ": M22");
    td_check_close(vandra_gravity(arm, Q), gravity, 1e-14, 10, dh + ": g");
    td_check_close(vandra_coriolis(arm, Q, QD), coriolis, 1e-14, 10, dh + ": C qd");
    assert_checkequal(vandra_friction(arm, QD), zeros(S, 2));
    td_check_close(vandra_accel(arm, Q, QD, TAU), accel, 1e-12, 1, dh + ": forward dynamics");
end

// The last frame: at the tip in the standard convention, at the elbow (joint 2) in the modified
// one; both turned by q1 + q2 about z.
function T = planar_pose(x, y, angle)
    c = cos(angle); s = sin(angle);
    T = [c -s 0 x; s c 0 y; 0 0 1 0; 0 0 0 1];
endfunction
standard = vandra_model("planar2");
modified = vandra_model("planar2", "modified");
Ts = vandra_fkine(standard, Q);
Tm = vandra_fkine(modified, Q);
As = vandra_fkine(standard, Q, "all");
Am = vandra_fkine(modified, Q, "all");
assert_checkequal(size(Ts), [4, 4 * S]);
assert_checkequal(size(As), [4, 8 * S]);
Js = vandra_jacobian(standard, Q);
Jst = vandra_jacobian(standard, Q, "tool");
Jm = vandra_jacobian(modified, Q);
for j = 1:S
    tip = planar_pose(c1(j) + c12(j), s1(j) + s12(j), q1(j) + q2(j));
    elbow = planar_pose(c1(j), s1(j), q1(j) + q2(j));
    td_check_close(td_block(Ts, j, 4), tip, 1e-15, 1, "standard pose");
    td_check_close(td_block(Tm, j, 4), elbow, 1e-15, 1, "modified pose");
    // All frames of sample j, link 1's first.
    td_check_close(td_block(As, 2 * j - 1, 4), planar_pose(c1(j), s1(j), q1(j)), 1e-15, 1, ..
        "standard frame 1");
    td_check_close(td_block(As, 2 * j, 4), tip, 1e-15, 1, "standard frame 2");
    td_check_close(td_block(Am, 2 * j - 1, 4), planar_pose(0, 0, q1(j)), 1e-15, 1, ..
        "modified frame 1");
    td_check_close(td_block(Am, 2 * j, 4), elbow, 1e-15, 1, "modified frame 2");
    // The tip's Jacobian in the base frame and in the tip's own frame; the elbow's.
    td_check_close(td_block(Js, j, 2), [-s1(j) - s12(j), -s12(j); c1(j) + c12(j), c12(j); ..
        zeros(3, 2); 1, 1], 1e-15, 1, "standard Jacobian");
    td_check_close(td_block(Jst, j, 2), [s2(j), 0; c2(j) + 1, 1; zeros(3, 2); 1, 1], 1e-15, 1, ..
        "standard Jacobian, tool frame");
    td_check_close(td_block(Jm, j, 2), [-s1(j), 0; c1(j), 0; zeros(3, 2); 1, 1], 1e-15, 1, ..
        "modified Jacobian");
end

// One revolute link of gear ratio G, motor inertia Jm, viscous friction B and Coulomb friction
// Tc = [at positive, at negative velocity], its mass on the axis: M = G^2 Jm + I_zz,
// f = G^2 B qd + |G| Tc, no gravity or velocity torques.
G = -40; Jm = 3e-4; B = 2e-3; Tc = [0.6, -0.45]; Izz = 0.02;
geared = vandra_robot(vandra_link(m=3, I=[0.01 0.01 Izz], Jm=Jm, G=G, B=B, Tc=Tc));
qd = [2; -1.5; 0; -0];
assert_checkalmostequal(vandra_inertia(geared, [0; 1; 2; 3]), (G^2 * Jm + Izz) * ones(1, 4), 1e-15);
assert_checkequal(vandra_friction(geared, qd), G^2 * B * qd + abs(G) * [Tc(1); Tc(2); 0; 0]);
assert_checkequal(vandra_gravity(geared, [0; 1]), [0; 0]);
assert_checkequal(vandra_coriolis(geared, [0; 1], [3; -2]), [0; 0]);
tau = [1; -1; 0.5; 0];
expected = (tau - vandra_friction(geared, qd)) / (G^2 * Jm + Izz);
assert_checkalmostequal(vandra_accel(geared, zeros(4, 1), qd, tau), expected, 1e-14);
