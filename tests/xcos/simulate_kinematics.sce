// The arm blocks VANDRA_FKINE, VANDRA_JACOB and VANDRA_IKINE in the simulator, headless: diagrams
// built by script, simulated by scicos_simulate and checked against vandra_fkine,
// vandra_jacobian and vandra_ikine for the same samples; the demo diagram, the tool following a
// circle through VANDRA_IKINE; and faults that must stop a simulation cleanly. The last line
// printed is the result, "xcos_simulation: N passed, M failed": the host may fault while it exits
// after a simulation, so the runner judges by that line, not by the exit code.
// Needs the add-on loaded (loader.sce) and scilab-full-bin (the simulator).

loadXcosLibs();
loadScicos();
zrl_here = get_absolute_file_path("simulate_kinematics.sce");
// The circle demo's diagram builder, with the helpers zrl_ad_block, zrl_ad_add, zrl_ad_link,
// zrl_ad_event and zrl_ad_split of the other demo diagram's.
exec(zrl_here + "../../demos/circle_diagram.sce", -1);

results = [];

function passed = check(name, ok, detail)
    passed = ok;
    if ok then
        mprintf("ok      %s\n", name);
    else
        mprintf("FAILED  %s: %s\n", name, detail);
    end
endfunction

// The error message of a statement that must fail, or "" if it did not.
function message = failure_of(statement)
    message = "";
    if execstr(statement, "errcatch") <> 0 then
        message = strcat(lasterror(), " ");
    end
endfunction

function [scs_m, context] = new_diagram(context_lines, tf)
    scs_m = scicos_diagram();
    scs_m.version = get_scicos_version();
    scs_m.props.context = context_lines;
    scs_m.props.tf = tf;
    scs_m.props.tol = [1e-6; 1e-6; 1e-10; 100001; 0; 0; 0];
    [context, ierr] = script2var(context_lines, struct());
endfunction

// A sink storing output `port` of object `k` as `name`, on `clock`.
function scs_m = add_sink(scs_m, k, port, name, clock, context)
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; name; "0"], [0 0], ..
        [40 40], context));
    scs_m = zrl_ad_link(scs_m, [k port], [sink 1], []);
    scs_m = zrl_ad_event(scs_m, [clock 1], [sink 1], []);
endfunction

// The clock's ticks to `count` destinations: the split outputs that reach them, [block port] rows.
function [scs_m, ticks] = clock_ticks(scs_m, clock, count)
    ticks = [clock 1];
    for k = 1:count - 1
        [scs_m, split] = zrl_ad_split(scs_m, "CLKSPLIT_f", [0 0]);
        scs_m = zrl_ad_event(scs_m, ticks($, :), [split 1], []);
        ticks($, :) = [split 1];
        ticks($ + 1, :) = [split 2];
    end
endfunction

// A signal to `count` destinations: the split outputs that reach them.
function [scs_m, outputs] = fan_out(scs_m, from, count)
    outputs = from;
    while size(outputs, 1) < count
        [scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
        scs_m = zrl_ad_link(scs_m, outputs($, :), [split 1], []);
        outputs($, :) = [split 1];
        outputs($ + 1, :) = [split 2];
        outputs($ + 1, :) = [split 3];
    end
endfunction

// A 3-D sink's values (rows x cols x N) side by side, rows x (cols N).
function S = side_by_side(values)
    S = [];
    for j = 1:size(values, 3)
        S = [S, values(:, :, j)];
    end
endfunction

// A joint wave n x 1, c_k + a sin(k t / 2) for joint k (the offsets c, a row, and the amplitude
// a as expressions), held at each tick.
function [scs_m, held] = add_held_wave(scs_m, n, context, c, a)
    [scs_m, t] = zrl_ad_add(scs_m, zrl_ad_block("TIME_f", [], [0 0], [40 40], context));
    [scs_m, gain] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", [sci2exp((1:n)' / 2); "0"], ..
        [0 0], [40 40], context));
    [scs_m, sine] = zrl_ad_add(scs_m, zrl_ad_block("TrigFun", "sin", [0 0], [40 40], context));
    [scs_m, amplitude] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", [a; "0"], [0 0], [40 40], ..
        context));
    [scs_m, offset] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", c + "''", [0 0], [40 40], ..
        context));
    [scs_m, sum_block] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; 1]"; "0"], ..
        [0 0], [40 60], context));
    [scs_m, held] = zrl_ad_add(scs_m, zrl_ad_block("SAMPHOLD_m", [], [0 0], [40 40], context));
    scs_m = zrl_ad_link(scs_m, [t 1], [gain 1], []);
    scs_m = zrl_ad_link(scs_m, [gain 1], [sine 1], []);
    scs_m = zrl_ad_link(scs_m, [sine 1], [amplitude 1], []);
    scs_m = zrl_ad_link(scs_m, [amplitude 1], [sum_block 1], []);
    scs_m = zrl_ad_link(scs_m, [offset 1], [sum_block 2], []);
    scs_m = zrl_ad_link(scs_m, [sum_block 1], [held 1], []);
endfunction

// The six-axis arm on a ceiling with a tool, in both conventions.
arm_context = [
    "arm = vandra_model(""puma560"");"
    "arm = vandra_set(arm, ""base"", [1 0 0 0.2; 0 -1 0 -0.1; 0 0 -1 2.4; 0 0 0 1]);"
    "arm = vandra_set(arm, ""tool"", [0 -1 0 0.01; 1 0 0 0; 0 0 1 0.12; 0 0 0 1]);"
    "arm_modified = vandra_model(""puma560"", ""modified"");"
    "arm_modified = vandra_set(arm_modified, ""base"", arm.base);"
    "arm_modified = vandra_set(arm_modified, ""tool"", arm.tool);"
];

// ---- VANDRA_FKINE and VANDRA_JACOB against vandra_fkine and vandra_jacobian -------------------

[scs_m, context] = new_diagram(arm_context, 1);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.05"; "0"], [0 0], [40 40], context));
blocks = list(list("VANDRA_FKINE", "arm", "T"), list("VANDRA_FKINE", "arm_modified", "TM"), ..
    list("VANDRA_JACOB", ["arm"; "base"], "JB"), list("VANDRA_JACOB", ["arm"; "tool"], "JT"));
[scs_m, ticks] = clock_ticks(scs_m, clock, 2 + size(blocks));
[scs_m, q] = add_held_wave(scs_m, 6, context, "[0.25 0.2 0.15 0.1 0.05 0]", "1");
scs_m = zrl_ad_event(scs_m, ticks(1, :), [q 1], []);
[scs_m, to] = fan_out(scs_m, [q 1], 1 + size(blocks));
[scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; "Q"; "0"], [0 0], [40 40], context));
scs_m = zrl_ad_link(scs_m, to(1, :), [sink 1], []);
scs_m = zrl_ad_event(scs_m, ticks(2, :), [sink 1], []);
for k = 1:size(blocks)
    [scs_m, b] = zrl_ad_add(scs_m, zrl_ad_block(blocks(k)(1), blocks(k)(2), [0 0], [80 60], context));
    scs_m = zrl_ad_link(scs_m, to(k + 1, :), [b 1], []);
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; blocks(k)(3); "0"], ..
        [0 0], [40 40], context));
    scs_m = zrl_ad_link(scs_m, [b 1], [sink 1], []);
    scs_m = zrl_ad_event(scs_m, ticks(k + 2, :), [sink 1], []);
end
scicos_simulate(scs_m, list(), "nw");

arm = context.arm;
samples = size(Q.values, 1);
results($ + 1) = check("FKINE: 20 samples of moving joints", samples == 20 & ..
    and(Q.time == T.time) & max(abs(diff(Q.values(:, 1)))) > 0.01, msprintf("%d samples", samples));
results($ + 1) = check("FKINE: the placed tool pose, bit for bit with vandra_fkine", ..
    isequal(side_by_side(T.values), vandra_fkine(arm, Q.values)), "differs");
results($ + 1) = check("FKINE: the modified convention, bit for bit", ..
    isequal(side_by_side(TM.values), vandra_fkine(context.arm_modified, Q.values)), "differs");
results($ + 1) = check("JACOB: the world frame, bit for bit with vandra_jacobian", ..
    isequal(side_by_side(JB.values), vandra_jacobian(arm, Q.values, "base")), "differs");
results($ + 1) = check("JACOB: the tool frame, bit for bit", ..
    isequal(side_by_side(JT.values), vandra_jacobian(arm, Q.values, "tool")), "differs");

// ---- VANDRA_IKINE against vandra_ikine ----------------------------------------------------------

// The targets: the tool poses of a joint wave (VANDRA_FKINE), held at each tick; the solver warm
// started from its previous solution through a unit delay, whose first output is q_start.
ik_context = [arm_context
              "q_start = [0.3; -0.2; 0.1; 0.5; 0.4; 0.2];"
              "scara = vandra_model(""scara"");"];
[scs_m, context] = new_diagram(ik_context, 1);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.05"; "0"], [0 0], [40 40], context));
[scs_m, ticks] = clock_ticks(scs_m, clock, 9);
// Joints within the arm's limits, so that every target is within reach.
[scs_m, q] = add_held_wave(scs_m, 6, context, "[0.3 0.5 -0.6 0.2 0.6 0.1]", "0.5");
scs_m = zrl_ad_event(scs_m, ticks(1, :), [q 1], []);
[scs_m, fk] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FKINE", "arm", [0 0], [80 60], context));
scs_m = zrl_ad_link(scs_m, [q 1], [fk 1], []);
[scs_m, to] = fan_out(scs_m, [fk 1], 2);
solver = ["arm"; "[1 1 1 1 1 1]"; "1e-10"; "300"; "0"; "0"];
[scs_m, ik] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_IKINE", solver, [0 0], [80 60], context));
scs_m = zrl_ad_link(scs_m, to(1, :), [ik 1], []);
[scs_m, delay] = zrl_ad_add(scs_m, zrl_ad_block("DOLLAR_m", ["q_start"; "0"], [0 0], [40 40], ..
    context));
scs_m = zrl_ad_event(scs_m, ticks(2, :), [delay 1], []);
scs_m = zrl_ad_link(scs_m, [delay 1], [ik 2], []);
[scs_m, back] = fan_out(scs_m, [ik 1], 2);
scs_m = zrl_ad_link(scs_m, back(1, :), [delay 1], []);
sinks = list(list(to(2, :), "TARGET"), list(back(2, :), "QIK"), list([ik 2], "OK"));
for k = 1:3
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; sinks(k)(2); "0"], ..
        [0 0], [40 40], context));
    scs_m = zrl_ad_link(scs_m, sinks(k)(1), [sink 1], []);
    scs_m = zrl_ad_event(scs_m, ticks(k + 2, :), [sink 1], []);
end
// A SCARA solver on a position and the turn about z, on the same ticks, its targets the SCARA's.
[scs_m, scara_fk] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FKINE", "scara", [0 0], [80 60], context));
[scs_m, scara_q] = add_held_wave(scs_m, 4, context, "[0.3 0.6 0.2 -0.4]", "0.5");
scs_m = zrl_ad_event(scs_m, ticks(6, :), [scara_q 1], []);
scs_m = zrl_ad_link(scs_m, [scara_q 1], [scara_fk 1], []);
scara_solver = ["scara"; "[1 1 1 0 0 1]"; "1e-10"; "300"; "0"; "0"];
[scs_m, scara_ik] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_IKINE", scara_solver, [0 0], [80 60], ..
    context));
[scs_m, scara_start] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "zeros(4, 1)", [0 0], [40 40], ..
    context));
[scs_m, scara_to] = fan_out(scs_m, [scara_fk 1], 2);
scs_m = zrl_ad_link(scs_m, scara_to(1, :), [scara_ik 1], []);
scs_m = zrl_ad_link(scs_m, [scara_start 1], [scara_ik 2], []);
sinks = list(list([scara_ik 1], "QSCARA"), list([scara_ik 2], "OKSCARA"), ..
    list(scara_to(2, :), "TSCARA"));
for k = 1:3
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; sinks(k)(2); "0"], ..
        [0 0], [40 40], context));
    scs_m = zrl_ad_link(scs_m, sinks(k)(1), [sink 1], []);
    scs_m = zrl_ad_event(scs_m, ticks(k + 6, :), [sink 1], []);
end
scicos_simulate(scs_m, list(), "nw");

Tt = side_by_side(TARGET.values);
starts = [context.q_start'; QIK.values(1:$ - 1, :)];
[expected, ok] = vandra_ikine(arm, Tt, q0=starts, restarts=0);
results($ + 1) = check("IKINE: 20 targets, each from the previous solution, all reached", ..
    size(QIK.values, 1) == 20 & and(OK.values == 1) & and(ok), ..
    msprintf("%d samples, %d reached", size(QIK.values, 1), sum(OK.values)));
results($ + 1) = check("IKINE: bit for bit with vandra_ikine from the same starts", ..
    isequal(QIK.values, expected), "differs");
dp = max(abs(vandra_fkine(arm, QIK.values) - Tt));
results($ + 1) = check("IKINE: the tool at each target to 1e-10", dp <= 1e-10, ..
    msprintf("%g", dp));
results($ + 1) = check("IKINE: the joint path continuous", ..
    max(abs(diff(QIK.values, 1, "r"))) < 0.2, sci2exp(max(abs(diff(QIK.values, 1, "r")))));
// The SCARA's tool reaches the position and the turn about z of every target, from zeros.
Ts = vandra_fkine(context.scara, QSCARA.values);
Tw = side_by_side(TSCARA.values);
results($ + 1) = check("IKINE: the SCARA''s mask, every target reached to 1e-10", ..
    and(OKSCARA.values == 1) & size(OKSCARA.values, 1) == 20 & ..
    max(abs(Ts(1:3, 4:4:$) - Tw(1:3, 4:4:$))) <= 1e-10 & ..
    max(abs(Ts(1:2, 1:4:$) - Tw(1:2, 1:4:$))) <= 1e-10, sci2exp(OKSCARA.values'));

// ---- The demo diagram: the tool on a circle ---------------------------------------------------

scs_m = zrl_circle_diagram();
context = script2var(scs_m.props.context, struct());
scicos_simulate(scs_m, list(), "nw");
Tc = side_by_side(circle_target.values);
N = size(circle_q.values, 1);
results($ + 1) = check("circle: 200 steps, every target reached", N == 200 & ..
    and(circle_ok.values == 1), msprintf("%d steps, %d reached", N, sum(circle_ok.values)));
results($ + 1) = check("circle: the tool''s pose of the joints is the target to 1e-10", ..
    max(abs(side_by_side(circle_tool.values) - Tc)) <= 1e-10 & ..
    max(abs(vandra_fkine(context.arm, circle_q.values) - Tc)) <= 1e-10, "");
centre = context.T0(1:3, 4) - [context.r; 0; 0];
p = Tc(1:3, 4:4:$);
radius = sqrt(sum((p - centre * ones(1, N)).^2, "r"));
results($ + 1) = check("circle: the targets on the circle of radius r", ..
    max(abs(radius - context.r)) < 1e-12 & max(abs(p(3, :) - centre(3))) < 1e-12, ..
    sci2exp(max(abs(radius - context.r))));
starts = [context.q_start'; circle_q.values(1:$ - 1, :)];
results($ + 1) = check("circle: bit for bit with vandra_ikine from the previous solution", ..
    isequal(circle_q.values, vandra_ikine(context.arm, Tc, q0=starts, restarts=0)), "differs");

// ---- Faults: a clear error, never a crash ------------------------------------------------------

// A small diagram of the solver alone: a constant target and start.
fault_context = ["arm = vandra_model(""puma560"");"; "mask = [1 1 1 1 1 1];"
                 "T = vandra_fkine(arm, [0.1 0.2 -0.3 0.4 0.5 0.6]);"];
[scs_m, context] = new_diagram(fault_context, 0.2);
[scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.1"; "0"], [0 0], [40 40], context));
[scs_m, target] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "T", [0 0], [40 40], context));
[scs_m, start] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "zeros(6, 1)", [0 0], [40 40], context));
[scs_m, ik] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_IKINE", ["arm"; "mask"; "1e-10"; "300"; ..
    "0"; "0"], [0 0], [80 60], context));
scs_m = zrl_ad_link(scs_m, [target 1], [ik 1], []);
scs_m = zrl_ad_link(scs_m, [start 1], [ik 2], []);
scs_m = add_sink(scs_m, ik, 1, "QF", clock, context);
scs_m = add_sink(scs_m, ik, 2, "OKF", clock, context);
good = scs_m;
Info = scicos_simulate(good, list(), "nw");
results($ + 1) = check("faults: the solver alone reaches its constant target", ..
    size(QF.values, 1) == 2 & and(OKF.values == 1), sci2exp(OKF.values));

// A mask the dialog refuses, in the diagram's context: the evaluation stops the simulation.
scs_m = good;
scs_m.props.context = [fault_context; "mask = [1 1 1];"];
said = TMPDIR + "/vandra_ikine_refused.txt";
diary(said);
message = failure_of("scicos_simulate(scs_m, list(), ""nw"")");
diary(said, "close");
text = strcat(mgetl(said), " ");
results($ + 1) = check("faults: a refused mask stops the simulation", ..
    strindex(message, "VANDRA_IKINE") <> [] & strindex(text, "VANDRA_IKINE: mask must be 6 " + ..
    "weights [x y z rx ry rz]; got a 1x3 matrix") <> [], message + " / " + text);

// Parameters that reach the simulator without the dialog (a compiled diagram changed by script):
// the block refuses them at its initialisation, with its message.
cpr = Info(2);
block = [];
for k = 1:size(cpr.sim.funs)
    if typeof(cpr.sim.funs(k)) == "string" then
        if cpr.sim.funs(k) == "block_vandra_ikine" then
            block = k;
        end
    end
end
at_base = 5 + 6 * 25;          // rpar index before the base
at_limits = at_base + 32;      // before the lower limits
faults = list( ..
    list(at_base + 1, 2, "VANDRA_IKINE: rpar(156:171), the base, is no rigid transform"), ..
    list(at_base + 16 + 4, 1, "VANDRA_IKINE: rpar(172:187), the tool, is no rigid transform"), ..
    list(at_limits + 2, 5, "VANDRA_IKINE: the limits of joint 2 are [5 3.92699]"), ..
    list(at_limits + 3, %nan, "VANDRA_IKINE: rpar(190), the lower limit of joint 3, is nan; a limit must not be NaN"), ..
    list(at_limits + 12 + 1, -1, "VANDRA_IKINE: the mask must hold 6 weights, none negative and not all 0"), ..
    list(at_limits + 12 + 7, -1e-3, "VANDRA_IKINE: the tolerance is -0.001; a number of 0 or more expected"), ..
    list(at_limits + 12 + 8, 0.5, "VANDRA_IKINE: the seed is 0.5; a whole number from 0 to 2^53 expected"), ..
    list(at_limits + 12 + 7, %inf, "VANDRA_IKINE: rpar(206), the tolerance, is inf; every parameter must be finite"));
for f = 1:size(faults)
    [offset, value, expected] = faults(f)(1:3);
    sim = cpr.sim;
    sim.rpar(sim.rpptr(block) + offset - 1) = value;
    message = failure_of("scicosim(cpr.state, 0, 0.2, sim, ""start"", good.props.tol)");
    results($ + 1) = check("faults: rpar changed in the compiled diagram: " + expected, ..
        strindex(message, expected) <> [], message);
end
sim = cpr.sim;
sim.ipar(sim.ipptr(block) + 1) = -1;
message = failure_of("scicosim(cpr.state, 0, 0.2, sim, ""start"", good.props.tol)");
results($ + 1) = check("faults: ipar changed in the compiled diagram", strindex(message, ..
    "VANDRA_IKINE: ipar must be [maxiter; restarts], neither negative, restarts at most 10000 (2 values given)") <> [], ..
    message);

// A target out of reach is no fault: the simulation goes on, ok 0.
scs_m = good;
scs_m.props.context = [fault_context; "T(1, 4) = 5;"];
scicos_simulate(scs_m, list(), "nw");
results($ + 1) = check("faults: a target out of reach gives ok 0 and the nearest joints", ..
    size(OKF.values, 1) == 2 & and(OKF.values == 0) & and(~isnan(QF.values)), sci2exp(OKF.values));

// And the simulator still works afterwards.
Info = scicos_simulate(good, list(), "nw");
results($ + 1) = check("faults: the simulator runs again after them", and(OKF.values == 1), "");

mprintf("xcos_simulation: %d passed, %d failed\n", sum(results), sum(~results));
