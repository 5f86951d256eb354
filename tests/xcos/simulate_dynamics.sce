// The dynamics blocks VANDRA_ID and VANDRA_FD in the simulator, headless: diagrams built by
// script, simulated by scicos_simulate and checked here against vandra and against Scilab's own
// integration of the same equations; the demo diagram, the arm following the planned move of
// VANDRA_TRAJ, also against the move's closed form. The last line printed is the result,
// "xcos_simulation: N passed, M failed": the host may fault while it exits after a simulation, so
// the runner judges by that line, not by the exit code.
// Needs the add-on loaded (loader.sce) and scilab-full-bin (the simulator).

loadXcosLibs();
loadScicos();
zrl_here = get_absolute_file_path("simulate_dynamics.sce");
// The demo diagram's builder, which also defines the helpers zrl_ad_block, zrl_ad_add,
// zrl_ad_link, zrl_ad_event and zrl_ad_split used below.
exec(zrl_here + "../../demos/arm_control_diagram.sce", -1);

results = [];

function passed = check(name, ok, detail)
    passed = ok;
    if ok then
        mprintf("ok      %s\n", name);
    else
        mprintf("FAILED  %s: %s\n", name, detail);
    end
endfunction

function passed = check_near(name, computed, expected, abstol)
    passed = %t;
    try
        assert_checkalmostequal(computed, expected, 0, abstol);
        mprintf("ok      %s (largest difference %.3g)\n", name, max(abs(computed - expected)));
    catch
        passed = %f;
        mprintf("FAILED  %s: %s\n", name, strcat(lasterror(), " "));
    end
endfunction

// The error message of a statement that must fail, or "" if it did not.
function message = failure_of(statement)
    message = "";
    if execstr(statement, "errcatch") <> 0 then
        message = strcat(lasterror(), " ");
    end
endfunction

// A sink storing output `port` of object `k` as `name` (buffer of 2000), driven by `clock`.
function scs_m = add_sink(scs_m, k, port, name, clock, context)
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; name; "0"], [0 0], ..
        [40 40], context));
    scs_m = zrl_ad_link(scs_m, [k port], [sink 1], []);
    scs_m = zrl_ad_event(scs_m, [clock 1], [sink 1], []);
endfunction

// A source of an n x 1 signal a + b sin(c t + d), elementwise, from the expressions a, b, c, d.
function [scs_m, k] = add_wave(scs_m, a, b, c, d, context)
    [scs_m, t] = zrl_ad_add(scs_m, zrl_ad_block("TIME_f", [], [0 0], [40 40], context));
    [scs_m, phase] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", [c; "0"], [0 0], [40 40], context));
    [scs_m, offset] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", d, [0 0], [40 40], context));
    [scs_m, sum_phase] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; 1]"; "0"], ..
        [0 0], [40 60], context));
    [scs_m, sine] = zrl_ad_add(scs_m, zrl_ad_block("TrigFun", "sin", [0 0], [40 40], context));
    [scs_m, amplitude] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["diag(" + b + ")"; "0"], ..
        [0 0], [40 40], context));
    [scs_m, mean_value] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", a, [0 0], [40 40], context));
    [scs_m, k] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; 1]"; "0"], [0 0], ..
        [40 60], context));
    scs_m = zrl_ad_link(scs_m, [t 1], [phase 1], []);
    scs_m = zrl_ad_link(scs_m, [phase 1], [sum_phase 1], []);
    scs_m = zrl_ad_link(scs_m, [offset 1], [sum_phase 2], []);
    scs_m = zrl_ad_link(scs_m, [sum_phase 1], [sine 1], []);
    scs_m = zrl_ad_link(scs_m, [sine 1], [amplitude 1], []);
    scs_m = zrl_ad_link(scs_m, [amplitude 1], [k 1], []);
    scs_m = zrl_ad_link(scs_m, [mean_value 1], [k 2], []);
endfunction

// A signal to a block input and to a sink, through a split.
function scs_m = feed_and_store(scs_m, from, to, name, clock, context)
    [scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
    scs_m = zrl_ad_link(scs_m, [from 1], [split 1], []);
    scs_m = zrl_ad_link(scs_m, [split 1], to, []);
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; name; "0"], [0 0], ..
        [40 40], context));
    scs_m = zrl_ad_link(scs_m, [split 2], [sink 1], []);
    scs_m = zrl_ad_event(scs_m, [clock 1], [sink 1], []);
endfunction

function [scs_m, context] = new_diagram(context_lines, tf, tol)
    scs_m = scicos_diagram();
    scs_m.version = get_scicos_version();
    scs_m.props.context = context_lines;
    scs_m.props.tf = tf;
    scs_m.props.tol = tol;
    [context, ierr] = script2var(context_lines, struct());
endfunction

// The mass matrix from vandra at zero velocity and no gravity: column k the torques of a unit
// acceleration of joint k (friction vanishes at rest).
function M = mass_matrix(rob, q)
    n = size(q, "*");
    M = zeros(n, n);
    E = eye(n, n);
    for k = 1:n
        M(:, k) = vandra(rob, q(:)', zeros(1, n), E(k, :), [0 0 0])';
    end
endfunction

// Forward dynamics from vandra alone: M(q) \ (tau - h(q, qd)).
function qdd = independent_accel(rob, q, qd, tau)
    h = vandra(rob, q(:)', qd(:)', zeros(1, size(q, "*")));
    qdd = mass_matrix(rob, q) \ (tau(:) - h(:));
endfunction

// ---- VANDRA_ID against vandra on the same samples -------------------------------------------

// Three VANDRA_ID blocks on the same time-varying q, qd, qdd: the arm's own gravity; a gravity
// and a tip load of the dialog; the modified convention.
id_context = [
    "arm = vandra_model(""puma560"");"
    "arm_modified = vandra_model(""puma560"", ""modified"");"
    "g = [0.5 -1 9.7];"
    "load = [1 -2 3 0.4 -0.5 0.6];"
];
[scs_m, context] = new_diagram(id_context, 1, [1e-6; 1e-6; 1e-10; 100001; 0; 0; 0]);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.05"; "0"], [0 0], [40 40], context));
[scs_m, q] = add_wave(scs_m, "[0.1; 1.2; -1.5; 0.3; 0.6; -0.2]", "[1 0.8 0.6 1.5 1 2]", ..
    "[1; 2; 3; 4; 5; 6]", "[0; 0.3; 0.6; 0.9; 1.2; 1.5]", context);
[scs_m, qd] = add_wave(scs_m, "[0.2; -0.1; 0.3; 0; -0.4; 0.5]", "[2 1.5 1 3 2 4]", ..
    "[1.5; 2.5; 3.5; 4.5; 5.5; 6.5]", "[1; 0; 2; 0; 3; 0]", context);
[scs_m, qdd] = add_wave(scs_m, "[1; -2; 3; -4; 5; -6]", "[10 8 6 12 9 15]", ..
    "[3; 1; 4; 1; 5; 9]", "[2; 6; 5; 3; 5; 8]", context);
ids = [];
exprs = ["arm", "[]", "[]"; "arm", "g", "load"; "arm_modified", "[]", "[]"];
for k = 1:3
    [scs_m, ids(k)] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_ID", exprs(k, :)', [0 0], [80 60], ..
        context));
end
// Each signal to the three blocks and to its sink.
names = ["Q", "QD", "QDD"];
sources = [q, qd, qdd];
for s = 1:3
    [scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
    [scs_m, split2] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
    scs_m = zrl_ad_link(scs_m, [sources(s) 1], [split 1], []);
    scs_m = zrl_ad_link(scs_m, [split 1], [ids(1) s], []);
    scs_m = zrl_ad_link(scs_m, [split 2], [ids(2) s], []);
    scs_m = zrl_ad_link(scs_m, [split 3], [split2 1], []);
    scs_m = zrl_ad_link(scs_m, [split2 1], [ids(3) s], []);
    scs_m = add_sink(scs_m, split2, 2, names(s), clock, context);
end
for k = 1:3
    scs_m = add_sink(scs_m, ids(k), 1, "TAU" + string(k), clock, context);
end
scicos_simulate(scs_m, list(), "nw");

samples = size(Q.time, 1);
arm = context.arm;
results($ + 1) = check("ID: 20 samples of moving q, qd, qdd", samples == 20 & ..
    and(Q.time == QD.time) & and(Q.time == TAU1.time) & max(abs(diff(Q.values(:, 1)))) > 0.01, ..
    msprintf("%d samples", samples));
results($ + 1) = check("ID: the arm''s gravity, bit for bit with vandra", ..
    isequal(TAU1.values, vandra(arm, Q.values, QD.values, QDD.values)), "differs");
results($ + 1) = check("ID: gravity and tip load of the dialog, bit for bit", ..
    isequal(TAU2.values, vandra(arm, Q.values, QD.values, QDD.values, context.g, ..
    context.load')), "differs");
results($ + 1) = check("ID: modified convention, bit for bit", ..
    isequal(TAU3.values, vandra(context.arm_modified, Q.values, QD.values, QDD.values)), "differs");
results($ + 1) = check("ID: sample by sample as well", ..
    isequal(TAU1.values(7, :), vandra(arm, [Q.values(7, :), QD.values(7, :), QDD.values(7, :)])), ..
    "differs");

// ---- VANDRA_FD against vandra ------------------------------------------------------------------

[scs_m, context] = new_diagram(id_context, 1, [1e-6; 1e-6; 1e-10; 100001; 0; 0; 0]);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.1"; "0"], [0 0], [40 40], context));
[scs_m, tau] = add_wave(scs_m, "[10; 40; -5; 1; 0.5; -0.2]", "[20 30 10 2 1 1]", ..
    "[1; 2; 3; 4; 5; 6]", "[0; 1; 2; 3; 4; 5]", context);
[scs_m, q] = add_wave(scs_m, "[0.1; 1.2; -1.5; 0.3; 0.6; -0.2]", "[1 0.8 0.6 1.5 1 2]", ..
    "[1; 2; 3; 4; 5; 6]", "[0; 0.3; 0.6; 0.9; 1.2; 1.5]", context);
[scs_m, qd] = add_wave(scs_m, "[0.2; -0.1; 0.3; 0; -0.4; 0.5]", "[2 1.5 1 3 2 4]", ..
    "[1.5; 2.5; 3.5; 4.5; 5.5; 6.5]", "[1; 0; 2; 0; 3; 0]", context);
[scs_m, fd] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FD", ["arm"; "g"; "load"], [0 0], ..
    [80 60], context));
scs_m = feed_and_store(scs_m, tau, [fd 1], "TAU", clock, context);
scs_m = feed_and_store(scs_m, q, [fd 2], "Q", clock, context);
scs_m = feed_and_store(scs_m, qd, [fd 3], "QD", clock, context);
scs_m = add_sink(scs_m, fd, 1, "QDD", clock, context);
scicos_simulate(scs_m, list(), "nw");

// The accelerations give back the torques through vandra, with the same gravity and load.
back = vandra(arm, Q.values, QD.values, QDD.values, context.g, context.load');
results($ + 1) = check_near("FD: vandra of its accelerations gives the torques", back, ..
    TAU.values, 1e-9 * max(abs(TAU.values)));
expected = zeros(QDD.values);
for j = 1:size(Q.values, 1)
    h = vandra(arm, Q.values(j, :), QD.values(j, :), zeros(1, 6), context.g, context.load');
    expected(j, :) = (mass_matrix(arm, Q.values(j, :)) \ (TAU.values(j, :) - h)')';
end
results($ + 1) = check_near("FD: M(q) \ (tau - h) from vandra", QDD.values, expected, ..
    1e-9 * max(abs(expected)));

// ---- The demo diagram against Scilab's ode ------------------------------------------------------

scs_m = zrl_arm_control_diagram();
[context, ierr] = script2var(scs_m.props.context, struct());
scicos_simulate(scs_m, list(), "nw");
t = arm_q.time';
arm = context.arm;

// The planned move in closed form: each joint's rest-to-rest trapezoid (a triangle where its
// speed limit is not reached) of the duration of the slowest joint, T, at the least peak
// acceleration that keeps its speed within its limit; q_d and qd_d at the time t.
function T = move_duration(q0, q1, vmax, amax)
    d = abs(q1 - q0);
    cruise = d >= vmax .^ 2 ./ amax;
    times = 2 * sqrt(d ./ amax);
    times(cruise) = d(cruise) ./ vmax(cruise) + vmax(cruise) ./ amax(cruise);
    T = max(times);
endfunction
function [q, qd] = planned_move(t, q0, q1, vmax, T)
    d = q1 - q0;
    v = min(2 * abs(d) / T, vmax) .* sign(d);   // the peak speed
    ta = zeros(d);                               // the time of acceleration
    moving = d <> 0;
    ta(moving) = T - d(moving) ./ v(moving);
    a = zeros(d);
    a(moving) = v(moving) ./ ta(moving);
    s = min(max(t, 0), T);
    q = q0;
    qd = zeros(d);
    for k = find(moving)
        if s < ta(k) then
            q(k) = q0(k) + a(k) * s ^ 2 / 2;
            qd(k) = a(k) * s;
        elseif s <= T - ta(k) then
            q(k) = q0(k) + a(k) * ta(k) ^ 2 / 2 + v(k) * (s - ta(k));
            qd(k) = v(k);
        else
            q(k) = q1(k) - a(k) * (T - s) ^ 2 / 2;
            qd(k) = a(k) * (T - s);
        end
    end
endfunction

// The same closed loop, integrated by ode with the accelerations `accel` gives.
function xd = closed_loop(t, x, accel, arm, Kp, Kd, move)
    q = x(1:6);
    qd = x(7:12);
    [q_d, qd_d] = planned_move(t, move(1), move(2), move(3), move(4));
    g = vandra(arm, q', zeros(1, 6), zeros(1, 6))';
    tau = Kp * (q_d - q) + Kd * (qd_d - qd) + g;
    xd = [qd; accel(arm, q, qd, tau)];
endfunction
function qdd = library_accel(arm, q, qd, tau)
    qdd = vandra_accel(arm, q', qd', tau')';
endfunction

vmax = context.vmax(:);
amax = context.amax(:);
T_move = move_duration(context.q0, context.q_target, vmax, amax);
move = list(context.q0, context.q_target, vmax, T_move);
x0 = [context.q0; zeros(6, 1)];
// The move's changes of acceleration are corners of the closed loop: ode stops at each.
corners = T_move;
for k = 1:6
    d = context.q_target(k) - context.q0(k);
    v = min(2 * abs(d) / T_move, vmax(k));
    corners = [corners, T_move - abs(d) / v, abs(d) / v];
end
corners = unique(corners(corners > 0 & corners < t($)));
corners = corners([%t, diff(corners) > 1e-9]);   // those apart by rounding once
// The closed loop from x0 at the times t, one piece of ode between corners.
function x = integrate(x0, t, corners, accel)
    x = zeros(12, 0);
    from = 0;
    state = x0;
    for stop = [corners, %inf]
        if or(t == from) then   // a sample on the corner itself
            x = [x, state];
        end
        span = t(t > from & t < stop);
        if span <> [] then
            x = [x, ode(state, from, span, 1e-12, 1e-12, list(closed_loop, accel, arm, ..
                context.Kp, context.Kd, move))];
        end
        if stop < %inf then
            state = ode(state, from, stop, 1e-12, 1e-12, list(closed_loop, accel, arm, ..
                context.Kp, context.Kd, move));
            from = stop;
        end
    end
endfunction
x = integrate(x0, t, corners, independent_accel);
results($ + 1) = check_near("demo: joint angles against ode with M \ (tau - h) from vandra", ..
    arm_q.values, x(1:6, :)', 1e-6);
try
    x_accel = integrate(x0, t, corners, library_accel);
    results($ + 1) = check_near("demo: joint angles against ode with vandra_accel", ..
        arm_q.values, x_accel(1:6, :)', 1e-6);
catch
    results($ + 1) = check("demo: joint angles against ode with vandra_accel", %f, ..
        "vandra_accel(robot, Q, QD, TAU) failed: " + strcat(lasterror(), " "));
end
final = arm_q.values($, :)' - context.q_target;
results($ + 1) = check("demo: the arm settles on the target (error below 1e-4 rad at t = 4 s)", ..
    max(abs(final)) < 1e-4 & arm_q.time($) > 3.9, msprintf("error %g", max(abs(final))));
results($ + 1) = check("demo: the torques at rest are the gravity compensation at the target", ..
    max(abs(arm_tau.values($, :) - vandra(arm, context.q_target', zeros(1, 6), zeros(1, 6)))) < 1e-2, ..
    sci2exp(arm_tau.values($, :)));
// The move as VANDRA_TRAJ plays it: the shortest under the limits, every joint within them.
[planned, planned_qd, planned_qdd, t_planned] = vandra_traj_trapezoid(context.q0, ..
    context.q_target, context.vmax, context.amax, dt=context.dt);
results($ + 1) = check("demo: the move lasts as long as its slowest joint needs", ..
    abs(t_planned($) - T_move) < 1e-12, msprintf("%.15g s against %.15g s", t_planned($), T_move));
closed = zeros(planned);
for j = 1:size(t_planned, "*")
    closed(j, :) = planned_move(t_planned(j), context.q0, context.q_target, vmax, T_move)';
end
results($ + 1) = check_near("demo: the move is the closed-form trapezoid", planned, closed, 1e-12);
results($ + 1) = check("demo: no joint above its speed or acceleration limit", ..
    and(max(abs(planned_qd), "r") <= context.vmax * (1 + 1e-12)) & ..
    and(max(abs(planned_qdd), "r") <= context.amax * (1 + 1e-12)), ..
    sci2exp([max(abs(planned_qd), "r"); max(abs(planned_qdd), "r")]));
// The arm follows it closely, with far lower torques than a step of the target would ask for:
// Kp (q_target - q0) + g(q0) at the first instant.
moving = arm_q.time <= t_planned($);
lag = max(abs(arm_q.values(moving, :) - planned(1:size(find(moving), "*"), :)));
results($ + 1) = check("demo: the arm follows the move within 0.1 rad (its joints move by up to 1.6 rad)", ..
    lag < 0.1, string(lag));
step_peak = max(abs(context.Kp * (context.q_target - context.q0) + ..
    vandra(arm, context.q0', zeros(1, 6), zeros(1, 6))'));
smooth_peak = max(abs(arm_tau.values));
results($ + 1) = check("demo: the move needs a fifth of a step''s peak torque at most", ..
    smooth_peak < step_peak / 5, msprintf("%g against %g N m", smooth_peak, step_peak));

// ---- Energy without torque, gravity and friction ------------------------------------------------

energy_context = [
    "arm = vandra_model(""puma560"");"
    "for k = 1:6"
    "    arm = vandra_set(arm, k, ""Tc"", [0 0]);"
    "    arm = vandra_set(arm, k, ""B"", 0);"
    "end"
    "q0 = [0.3; 1.2; -1.1; 0.4; 0.8; -0.5];"
    "qd0 = [0.8; -0.6; 1.0; 2.0; -1.5; 3.0];"
];
[scs_m, context] = new_diagram(energy_context, 2, [1e-12; 1e-12; 1e-10; 100001; 0; 0; 0]);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.02"; "0"], [0 0], [40 40], context));
[scs_m, no_torque] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "zeros(6, 1)", [0 0], [40 40], context));
[scs_m, fd] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FD", ["arm"; "[0 0 0]"; "[]"], [0 0], ..
    [80 60], context));
[scs_m, velocity] = zrl_ad_add(scs_m, zrl_ad_block("INTEGRAL_m", ["qd0"; "0"; "0"; "1"; "-1"], ..
    [0 0], [40 40], context));
[scs_m, position] = zrl_ad_add(scs_m, zrl_ad_block("INTEGRAL_m", ["q0"; "0"; "0"; "1"; "-1"], ..
    [0 0], [40 40], context));
scs_m = zrl_ad_link(scs_m, [no_torque 1], [fd 1], []);
scs_m = zrl_ad_link(scs_m, [fd 1], [velocity 1], []);
[scs_m, qd_split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
scs_m = zrl_ad_link(scs_m, [velocity 1], [qd_split 1], []);
scs_m = zrl_ad_link(scs_m, [qd_split 1], [position 1], []);
scs_m = zrl_ad_link(scs_m, [qd_split 2], [fd 3], []);
[scs_m, qd_sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; "QD"; "0"], [0 0], ..
    [40 40], context));
scs_m = zrl_ad_link(scs_m, [qd_split 3], [qd_sink 1], []);
scs_m = zrl_ad_event(scs_m, [clock 1], [qd_sink 1], []);
scs_m = feed_and_store(scs_m, position, [fd 2], "Q", clock, context);
scicos_simulate(scs_m, list(), "nw");

arm = context.arm;
energy = zeros(size(Q.time, 1), 1);
for j = 1:size(energy, 1)
    energy(j) = 0.5 * QD.values(j, :) * mass_matrix(arm, Q.values(j, :)) * QD.values(j, :)';
end
drift = max(abs(energy - energy(1))) / energy(1);
results($ + 1) = check("energy: the arm moves (2 s, 100 samples)", size(energy, 1) == 100 & ..
    max(abs(Q.values($, :) - Q.values(1, :))) > 0.5, msprintf("%d samples", size(energy, 1)));
results($ + 1) = check(msprintf("energy: 1/2 qd'' M(q) qd stays constant (relative drift %.2g)", ..
    drift), drift < 1e-6, msprintf("drift %g of %g J", drift, energy(1)));

// ---- Faults: a clear error, never a crash ------------------------------------------------------

// A description the dialog refuses, in the diagram's context: the evaluation before the
// simulation stops it.
bad_context = ["arm = vandra_model(""planar2"");"; "arm.n = 0;"];
[scs_m, context] = new_diagram(["arm = vandra_model(""planar2"");"], 0.2, ..
    [1e-6; 1e-6; 1e-10; 100001; 0; 0; 0]);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.1"; "0"], [0 0], [40 40], context));
[scs_m, zero] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "zeros(2, 1)", [0 0], [40 40], context));
[scs_m, fd] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FD", ["arm"; "[]"; "[]"], [0 0], [80 60], ..
    context));
[scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
scs_m = zrl_ad_link(scs_m, [zero 1], [split 1], []);
for port = 1:3
    if port < 3 then
        scs_m = zrl_ad_link(scs_m, [split port], [fd port], []);
    end
end
[scs_m, split2] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
scs_m = zrl_ad_link(scs_m, [split 3], [split2 1], []);
scs_m = zrl_ad_link(scs_m, [split2 1], [fd 3], []);
scs_m = add_sink(scs_m, fd, 1, "QDD", clock, context);
good = scs_m;
Info = scicos_simulate(good, list(), "nw");
results($ + 1) = check("faults: the planar arm at rest falls with gravity", ..
    size(QDD.values, 1) == 2 & QDD.values(1, 1) <> 0, sci2exp(QDD.values));

scs_m = good;
scs_m.props.context = bad_context;
said = TMPDIR + "/vandra_fd_refused.txt";
diary(said);
message = failure_of("scicos_simulate(scs_m, list(), ""nw"")");
diary(said, "close");
text = strcat(mgetl(said), " ");
results($ + 1) = check("faults: a refused description stops the simulation", ..
    strindex(message, "VANDRA_FD") <> [] & strindex(message, "invalid parameter") <> [] & ..
    strindex(text, "VANDRA_FD: the robot description is refused: n (number of links) must " + ..
    "be 2, the size of links; got 0") <> [], message + " / " + text);

// Parameters that reach the simulator without the dialog (a compiled diagram changed by script):
// the block refuses them at its initialisation, with its message.
cpr = Info(2);
block = [];
for k = 1:size(cpr.sim.funs)
    if typeof(cpr.sim.funs(k)) == "string" then
        if cpr.sim.funs(k) == "block_vandra_fd" then
            block = k;
        end
    end
end
faults = list( ..
    list(5 + 8, %nan, "VANDRA_FD: rpar(13), parameter 8 of link 1, is nan; every parameter must be finite"), ..
    list(1, 3, "VANDRA_FD: rpar holds 55 values; 80 expected for 3 links"), ..
    list(2, 7, "VANDRA_FD: rpar(2), the DH convention, is 7; 0 (standard) or 1 (modified) expected"), ..
    list(5 + 25 + 5, 4, "VANDRA_FD: rpar(35), the joint type of link 2, is 4; 0 (revolute) or 1 (prismatic) expected"));
for f = 1:size(faults)
    [offset, value, expected] = faults(f)(1:3);
    sim = cpr.sim;
    sim.rpar(sim.rpptr(block) + offset - 1) = value;
    message = failure_of("scicosim(cpr.state, 0, 0.2, sim, ""start"", scs_m.props.tol)");
    results($ + 1) = check("faults: rpar changed in the compiled diagram: " + expected, ..
        strindex(message, expected) <> [], message);
end
sim = cpr.sim;
sim.ipar(sim.ipptr(block)) = 5;
message = failure_of("scicosim(cpr.state, 0, 0.2, sim, ""start"", scs_m.props.tol)");
results($ + 1) = check("faults: ipar changed in the compiled diagram", strindex(message, ..
    "VANDRA_FD: ipar must be [gravity given; tip load given], each 0 or 1 (2 values given)") <> [], ..
    message);

// A mass matrix that is singular where the arm is: a tip link without mass, inertia or motor.
singular_context = [
    "arm = vandra_model(""planar2"");"
    "arm = vandra_set(arm, 2, ""m"", 0);"
    "arm = vandra_set(arm, 2, ""I"", [0 0 0]);"
];
scs_m = good;
scs_m.props.context = singular_context;
message = failure_of("scicos_simulate(scs_m, list(), ""nw"")");
results($ + 1) = check("faults: a singular mass matrix stops the simulation with a message", ..
    strindex(message, "VANDRA_FD: the mass matrix is singular at t = 0: joint 2 has no " + ..
    "inertia of its own") <> [], message);

// And the simulator still works afterwards.
Info = scicos_simulate(good, list(), "nw");
results($ + 1) = check("faults: the simulator runs again after them", size(QDD.values, 1) == 2, "");

mprintf("xcos_simulation: %d passed, %d failed\n", sum(results), sum(~results));
