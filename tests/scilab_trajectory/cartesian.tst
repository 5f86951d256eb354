// Straight-line tool motions as users call them: the position on the segment and the rotation
// angle both following the quintic law (or a given law), about one fixed axis, rotations
// orthonormal to rounding, both ends exact, the twist a central difference of the poses, in the
// convention of vandra_jacobian's base-frame velocities; several poses passed in turn at the
// times tvia, one pose held, no move.

function R = turn(axis, angle)
    a = axis(:) / norm(axis);
    K = [0 -a(3) a(2); a(3) 0 -a(1); -a(2) a(1) 0];
    R = eye(3, 3) + sin(angle) * K + (1 - cos(angle)) * K * K;
endfunction

function T = pose(R, p)
    T = [R, p(:); 0 0 0 1];
endfunction

function a = angle_of(R)
    a = atan(norm([R(3, 2) - R(2, 3), R(1, 3) - R(3, 1), R(2, 1) - R(1, 2)]) / 2, ..
        (trace(R) - 1) / 2);
endfunction

R0 = turn([1 2 3], 0.4);
axis = [0.2 0.9 -0.4];
theta = 2.5;
T0 = pose(R0, [0.5 -0.2 0.8]);
T1 = pose(turn(axis, theta) * R0, [-0.1 0.6 0.3]);
t = linspace(0, 2, 401)';
[T, V] = vandra_traj_cartesian(T0, T1, t);
N = size(t, 1);
assert_checkequal(size(T), [4, 4 * N]);
assert_checkequal(size(V), [6, N]);
assert_checkequal(T(:, 1:4), T0);
assert_checkequal(T(:, $ - 3:$), T1);
// The quintic law s(t) of the whole motion.
x = t / 2;
s = x.^3 .* (10 - 15 * x + 6 * x.^2);
p = T(1:3, 4:4:$)';
assert_checkalmostequal(p, ones(t) * T0(1:3, 4)' + s * (T1(1:3, 4) - T0(1:3, 4))', 0, 4e-15);
for j = 1:N
    R = T(1:3, 4 * j - 3:4 * j - 1);
    assert_checkalmostequal(R' * R, eye(3, 3), 0, 1e-15);
    assert_checkalmostequal(angle_of(R * R0'), s(j) * theta, 0, 1e-14);
    assert_checkequal(T(4, 4 * j - 3:4 * j), [0 0 0 1]);
end
// The twist: v along the segment, w about the fixed axis, at the law's rate; and a central
// difference of the poses (dR/dt = [w]x R).
sd = (30 * x.^2 .* (1 - x).^2) / 2;
assert_checkalmostequal(V(1:3, :), (T1(1:3, 4) - T0(1:3, 4)) * sd', 0, 1e-14);
assert_checkalmostequal(V(4:6, :), theta * axis' / norm(axis) * sd', 0, 1e-14);
h = 1e-6;
tc = [0.3; 0.7; 1.0; 1.6];
Tm = vandra_traj_cartesian(T0, T1, [0; tc - h; 2]);
Tp = vandra_traj_cartesian(T0, T1, [0; tc + h; 2]);
[Tc, Vc] = vandra_traj_cartesian(T0, T1, [0; tc; 2]);
for j = 2:5
    cols = 4 * j - 3:4 * j - 1;
    assert_checkalmostequal((Tp(1:3, 4 * j) - Tm(1:3, 4 * j)) / (2 * h), Vc(1:3, j), 0, 1e-8);
    W = (Tp(1:3, cols) - Tm(1:3, cols)) / (2 * h) * Tc(1:3, cols)';
    assert_checkalmostequal([W(3, 2); W(1, 3); W(2, 1)], Vc(4:6, j), 0, 1e-8);
end

// The same convention as vandra_jacobian's base-frame velocities [v; w]: for an arm moving along
// a joint quintic, J(q) qd equals the central difference of its tool poses taken as above.
rob = vandra_model("puma560");
tq = [0; 0.5 - h; 0.5; 0.5 + h; 1];
[Q, QD] = vandra_traj_quintic([0 0.2 -0.3 0.1 0.4 0], [0.6 -0.2 0.4 -0.5 1 0.8], tq);
Q = Q(2:4, :);
QD = QD(2:4, :);
Tq = vandra_fkine(rob, Q);
J = vandra_jacobian(rob, Q(2, :));
W = (Tq(1:3, 9:11) - Tq(1:3, 1:3)) / (2 * h) * Tq(1:3, 5:7)';
assert_checkalmostequal(J * QD(2, :)', [(Tq(1:3, 12) - Tq(1:3, 4)) / (2 * h); W(3, 2); ..
    W(1, 3); W(2, 1)], 0, 1e-8);

// A given law: the samples [s, sd] of a trapezoid of unit length.
[s, sd, sdd, tl] = vandra_traj_trapezoid(0, 1, 1.5, 4, dt=0.05);
[T, V] = vandra_traj_cartesian(T0, T1, law=[s, sd]);
assert_checkequal(size(T), [4, 4 * size(s, 1)]);
assert_checkequal(T(:, 1:4), T0);
assert_checkequal(T(:, $ - 3:$), T1);
for j = 1:size(s, 1)
    R = T(1:3, 4 * j - 3:4 * j - 1);
    assert_checkalmostequal(angle_of(R * R0'), s(j) * theta, 0, 1e-14);
end
assert_checkalmostequal(V(4:6, :), theta * axis' / norm(axis) * sd', 0, 1e-14);
// Only the poses.
assert_checkequal(vandra_traj_cartesian(T0, T1, law=[s, sd]), T);

// Through several poses: each reached at its time of tvia, at rest.
Tvia = [T0, T1, pose(eye(3, 3), [0 0 0]), pose(turn([0 0 1], %pi), [1 1 1])];
t = linspace(0, 3, 31)';
[T, V] = vandra_traj_cartesian(Tvia, t);
for k = 1:4   // the default tvia: evenly over t, here 0, 1, 2, 3
    j = 10 * (k - 1) + 1;
    assert_checkequal(T(:, 4 * j - 3:4 * j), Tvia(:, 4 * k - 3:4 * k));
    assert_checkalmostequal(V(:, j), zeros(6, 1), 0, 1e-15);
end
[T, V] = vandra_traj_cartesian(Tvia, t, tvia=[0 0.5 2.5 3]);
assert_checkequal(T(:, 4 * 6 - 3:4 * 6), T1);   // t(6) = 0.5
assert_checkequal(T(:, 4 * 26 - 3:4 * 26), Tvia(:, 9:12));   // t(26) = 2.5
// Between poses 3 and 4: a half turn about z, by the same fraction as the position.
j = 29;   // t = 2.8
R = T(1:3, 4 * j - 3:4 * j - 1);
assert_checkalmostequal(abs(angle_of(R)) / %pi, T(1, 4 * j), 1e-13);
// One pose: held.
[T, V] = vandra_traj_cartesian(T1, [0; 1; 2]);
assert_checkequal(T, [T1, T1, T1]);
assert_checkequal(V, zeros(6, 3));
// No move: the same pose throughout, no twist.
[T, V] = vandra_traj_cartesian(T0, T0, 4);
assert_checkequal(T, [T0, T0, T0, T0]);
assert_checkequal(V, zeros(6, 4));
