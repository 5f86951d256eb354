// <-- CLI SHELL MODE -->
// Quintics, trapezoids, triangles and seven-phase moves as users call them: the ends to the bit,
// the quintic's known extremes, the shortest durations against their closed forms, the limits
// reached and never exceeded, synchronised joints arriving together (or each at its own time),
// a given duration, continuity between samples, the sample times, and moves of no length.

// ---- Quintic ---------------------------------------------------------------------------------
q0 = [0.5, -1, 2];
q1 = [-0.25, 1.5, 2.75];
t = linspace(0, 2.5, 2001)';
[Q, QD, QDD] = vandra_traj_quintic(q0, q1, t);
assert_checkequal(size(Q), [2001, 3]);
assert_checkequal(Q(1, :), q0);
assert_checkequal(Q($, :), q1);
assert_checkequal([QD(1, :); QD($, :); QDD(1, :); QDD($, :)], zeros(4, 3));
// Rest to rest: the peak speed 15/8 dq/T at the middle, the peak acceleration 10/sqrt(3) dq/T^2.
T = 2.5;
assert_checkalmostequal(QD(1001, :), 15 / 8 * (q1 - q0) / T, 1e-14);
assert_checkalmostequal(max(abs(QD), "r"), 15 / 8 * abs(q1 - q0) / T, 1e-14);
assert_checktrue(and(max(abs(QDD), "r") <= 10 / sqrt(3) * abs(q1 - q0) / T^2 * (1 + 1e-12)));
assert_checkalmostequal(max(abs(QDD), "r"), 10 / sqrt(3) * abs(q1 - q0) / T^2, 1e-5);
// The closed form s(x) = 10 x^3 - 15 x^4 + 6 x^5 of the distance.
x = t / T;
s = x.^3 .* (10 - 15 * x + 6 * x.^2);
assert_checkalmostequal(Q, ones(t) * q0 + s * (q1 - q0), 0, 1e-14);
// Continuous acceleration: no step between samples beyond the largest jerk, 60 |dq| / T^3.
assert_checktrue(and(max(abs(diff(QDD, 1, 1)), "r") <= 60 * abs(q1 - q0) / T^3 * (T / 2000) * ..
    (1 + 1e-9)));

// End velocities and accelerations; a number of samples over unit time.
[Q, QD, QDD] = vandra_traj_quintic([0 1], [1 0], 11, qd0=[1 0], qd1=[0 -2], qdd1=[3 0]);
assert_checkequal(size(Q), [11, 2]);
assert_checkequal([QD(1, :); QD($, :); QDD(1, :); QDD($, :)], [1 0; 0 -2; 0 0; 3 0]);
// Only the outputs asked for; QD and QDD are the derivatives of Q.
h = 1e-6;
Qh = vandra_traj_quintic([0 1], [1 0], [0; 0.5 - h; 0.5; 0.5 + h; 1], qd0=[1 0], qd1=[0 -2]);
[Qm, QDm, QDDm] = vandra_traj_quintic([0 1], [1 0], [0; 0.5 - h; 0.5; 0.5 + h; 1], qd0=[1 0], ..
    qd1=[0 -2]);
assert_checkequal(Qh, Qm);
assert_checkalmostequal((Qm(4, :) - Qm(2, :)) / (2 * h), QDm(3, :), 1e-8);
assert_checkalmostequal((QDm(4, :) - QDm(2, :)) / (2 * h), QDDm(3, :), 1e-7);
// Times need not start at 0.
Q2 = vandra_traj_quintic(q0, q1, t + 10);
assert_checkequal(Q2(1, :), q0);
assert_checkequal(Q2($, :), q1);
assert_checkalmostequal(Q2, vandra_traj_quintic(q0, q1, t), 0, 1e-13);

// ---- Trapezoid and triangle ------------------------------------------------------------------
// Closed forms: a trapezoid |dq|/vmax + vmax/amax when |dq| >= vmax^2/amax, else a triangle
// 2 sqrt(|dq|/amax).
function T = shortest(dq, vmax, amax)
    if abs(dq) >= vmax^2 / amax then
        T = abs(dq) / vmax + vmax / amax;
    else
        T = 2 * sqrt(abs(dq) / amax);
    end
endfunction

cases = [ ..   // dq, vmax, amax
    2, 1, 1; ..
    -5, 1, 0.5; ..
    0.5, 1, 1; ..
    -0.1, 1.5, 4; ..
    1, 1, 1];
dt = 1e-3;
for k = 1:size(cases, 1)
    c = cases(k, :);
    [Q, QD, QDD, t] = vandra_traj_trapezoid(0.25, 0.25 + c(1), c(2), c(3), dt=dt);
    T = shortest(c(1), c(2), c(3));
    assert_checkalmostequal(t($), T, 1e-15);
    assert_checkequal(t(1:$ - 1), (0:size(t, 1) - 2)' * dt);
    assert_checkequal([Q(1), Q($), QD(1), QD($)], [0.25, 0.25 + c(1), 0, 0]);
    peak = min(c(2), sqrt(abs(c(1)) * c(3)));
    assert_checktrue(max(abs(QD)) <= peak * (1 + 1e-12));
    assert_checkalmostequal(max(abs(QD)), peak, c(3) * dt / peak);   // a sample near the peak
    assert_checktrue(max(abs(QDD)) <= c(3) * (1 + 1e-12));
    assert_checkalmostequal(max(abs(QDD)), c(3), 1e-12);
    // Position and velocity continuous: no step larger than the limits allow.
    assert_checktrue(max(abs(diff(Q))) <= peak * dt * (1 + 1e-9));
    assert_checktrue(max(abs(diff(QD))) <= c(3) * dt * (1 + 1e-9));
end

// Several joints, synchronised to the slowest (default): all arrive at its shortest time, none
// before; each joint within its own limits.
q0 = [0, 1, -1, 2];
q1 = [2, 0.5, 1, 2];
vmax = [1, 2, 0.5, 1];
amax = [1, 1, 3, 1];
[Q, QD, QDD, t] = vandra_traj_trapezoid(q0, q1, vmax, amax, dt=dt);
times = [shortest(2, 1, 1), shortest(-0.5, 2, 1), shortest(2, 0.5, 3), 0];
assert_checkalmostequal(t($), max(times), 1e-15);
assert_checkequal(Q($, :), q1);
arrived = zeros(1, 4);
for k = 1:4
    moving = find(Q(:, k) <> q1(k));
    if moving <> [] then
        arrived(k) = t(max(moving) + 1);
    end
end
assert_checkequal(arrived(1:3), t($) * ones(1, 3));
assert_checktrue(and(max(abs(QD), "r") <= vmax * (1 + 1e-12)));
assert_checktrue(and(max(abs(QDD), "r") <= amax * (1 + 1e-12)));
assert_checkequal(Q(:, 4), 2 * ones(t));
// Each at its own shortest time: the samples after it hold the goal.
[Q, QD, QDD, t] = vandra_traj_trapezoid(q0, q1, vmax, amax, dt=dt, sync=%f);
for k = 1:3
    after = t >= times(k) + dt;
    assert_checkequal(Q(after, k), q1(k) * ones(Q(after, k)));
    before = t <= times(k) - dt;
    assert_checktrue(and(Q(before, k) <> q1(k)));
end
// A given duration: every joint arrives then; scalar limits for all joints.
[Q, QD, QDD, t] = vandra_traj_trapezoid(q0, q1, 1, 1, duration=5, dt=0.25);
assert_checkequal(t, (0:0.25:5)');
assert_checkequal(Q($, :), q1);
assert_checktrue(max(abs(QD)) <= 1 + 1e-12 & max(abs(QDD)) <= 1 + 1e-12);
// A triangle of least acceleration for each: 4 |dq| / T^2.
assert_checkalmostequal(max(abs(QDD), "r"), 4 * abs(q1 - q0) / 25, 1e-12);

// ---- Seven phases of limited jerk ------------------------------------------------------------
// vmax and amax reached: |dq|/vmax + vmax/amax + amax/jmax.
[Q, QD, QDD, t] = vandra_traj_trapezoid(0, 10, 1, 1, jmax=2, dt=1e-3);
assert_checkalmostequal(t($), 10 + 1 + 0.5, 1e-15);
assert_checkequal([Q(1), Q($), QD($), QDD($)], [0, 10, 0, 0]);
assert_checkalmostequal([max(abs(QD)), max(abs(QDD))], [1, 1], 1e-12);
jerk = diff(QDD) ./ diff(t);
assert_checktrue(max(abs(jerk)) <= 2 * (1 + 1e-9));
assert_checkalmostequal(max(abs(jerk)), 2, 1e-9);
assert_checktrue(max(abs(diff(QDD))) <= 2 * 1e-3 * (1 + 1e-9));   // continuous acceleration
// Neither reached: 4 (|dq| / (2 jmax))^(1/3).
[Q, QD, QDD, t] = vandra_traj_trapezoid(0, -0.1, 10, 10, jmax=1, dt=1e-3);
assert_checkalmostequal(t($), 4 * (0.1 / 2)^(1/3), 1e-14);
// Synchronised, with per-joint limits: together, within every limit.
[Q, QD, QDD, t] = vandra_traj_trapezoid([0 0], [3 -0.2], [1 2], [2 1], jmax=[5 1], dt=1e-3);
assert_checkequal(Q($, :), [3 -0.2]);
assert_checktrue(and(max(abs(QD), "r") <= [1 2] * (1 + 1e-12)));
assert_checktrue(and(max(abs(QDD), "r") <= [2 1] * (1 + 1e-12)));
moving = find(Q(:, 2) <> -0.2);
assert_checkequal(t(max(moving) + 1), t($));

// ---- Moves of no length ----------------------------------------------------------------------
[Q, QD, QDD, t] = vandra_traj_trapezoid([1 2], [1 2], 1, 1);
assert_checkequal(t, 0);
assert_checkequal([Q; QD; QDD], [1 2; 0 0; 0 0]);
[Q, QD, QDD, t] = vandra_traj_trapezoid([1 2], [1 2], 1, 1, jmax=1, duration=1, dt=0.5);
assert_checkequal(t, [0; 0.5; 1]);
assert_checkequal(Q, [1 2; 1 2; 1 2]);
assert_checkequal(QD, zeros(3, 2));
[Q, QD] = vandra_traj_quintic([1 2], [1 2], 5);
assert_checkequal(Q, ones(5, 1) * [1 2]);
assert_checkequal(QD, zeros(5, 2));
