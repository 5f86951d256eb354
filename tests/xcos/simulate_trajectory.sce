// The trajectory source VANDRA_TRAJ in the simulator, headless: diagrams built by script and
// simulated by scicos_simulate, the block's outputs against the trajectory commands' samples of
// the same plan to the bit, a continuous integration of its velocity against its position, a
// plan changed in the compiled diagram refused with the block's message. (The demo diagram, the
// PD-controlled arm following a planned move, is tested in simulate_dynamics.sce.) The last line
// printed is the result, "xcos_simulation: N passed, M failed": the host may fault while it exits
// after a simulation, so the runner judges by that line, not by the exit code.
// Needs the add-on loaded (loader.sce) and scilab-full-bin (the simulator).

loadXcosLibs();
loadScicos();
zrl_here = get_absolute_file_path("simulate_trajectory.sce");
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

function message = failure_of(statement)
    message = "";
    if execstr(statement, "errcatch") <> 0 then
        message = strcat(lasterror(), " ");
    end
endfunction

// VANDRA_TRAJ with the dialog values exprs, its outputs q, qd, qdd stored as Q, QD, QDD every
// 0.05 s, and the integral of qd as QI (from the first row of points, `start`).
function scs_m = trajectory_diagram(exprs, context_lines, tf)
    context_lines = [context_lines; "start = " + exprs(2) + "(1, :)'';"];
    scs_m = scicos_diagram();
    scs_m.props.context = context_lines;
    scs_m.props.tf = tf;
    scs_m.props.tol = [1e-10; 1e-10; 1e-10; 100001; 0; 0; 0];
    [context, ierr] = script2var(context_lines, struct());
    [scs_m, source] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_TRAJ", exprs, [0 0], [60 60], context));
    [scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["0.05"; "0"], [0 0], [40 40], context));
    [scs_m, integral] = zrl_ad_add(scs_m, zrl_ad_block("INTEGRAL_m", ["start"; "0"; "0"; "1"; ..
        "-1"], [0 0], [40 40], context));
    names = ["Q", "QD", "QDD"];
    for port = 1:3
        [scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [0 0]);
        scs_m = zrl_ad_link(scs_m, [source port], [split 1], []);
        [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; names(port); "0"], ..
            [0 0], [40 40], context));
        scs_m = zrl_ad_link(scs_m, [split 1], [sink 1], []);
        scs_m = zrl_ad_event(scs_m, [clock 1], [sink 1], []);
        if port == 2 then
            scs_m = zrl_ad_link(scs_m, [split 2], [integral 1], []);
        end
    end
    [scs_m, sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["2000"; "QI"; "0"], [0 0], ..
        [40 40], context));
    scs_m = zrl_ad_link(scs_m, [integral 1], [sink 1], []);
    scs_m = zrl_ad_event(scs_m, [clock 1], [sink 1], []);
endfunction

context_lines = ["P = [0 1 -1; 1.5 0 0.5];"; "V = [0 0 0; 1 1 1; 2 0 -1];"];
runs = list( ..
    list("a quintic", ["quintic"; "P"; "0"; "2"; "1"; "1"; "[]"; "1"], 3), ..
    list("a quintic from t = 0.4", ["quintic"; "P"; "0.4"; "2"; "1"; "1"; "[]"; "1"], 3), ..
    list("a trapezoid", ["trapezoid"; "P"; "0"; "[]"; "[1 0.5 2]"; "2"; "[]"; "1"], 4), ..
    list("seven phases", ["trapezoid"; "P"; "0"; "[]"; "1"; "2"; "5"; "1"], 3), ..
    list("via points with blends", ["via"; "V"; "0"; "[]"; "1"; "2"; "[]"; "1"], 5), ..
    list("via points, stopping", ["via"; "V"; "0"; "[]"; "1"; "2"; "[]"; "0"], 6));
for r = 1:size(runs)
    [what, exprs, tf] = runs(r)(1:3);
    scs_m = trajectory_diagram(exprs, context_lines, tf);
    Info = scicos_simulate(scs_m, list(), "nw");
    plan = matrix(scs_m.objs(1).model.rpar, 9, -1);
    [q, qd, qdd] = vdr_traj_sample(plan, Q.time);
    results($ + 1) = check(what + ": q, qd, qdd are the samples of the plan, to the bit", ..
        isequal(Q.values, q) & isequal(QD.values, qd) & isequal(QDD.values, qdd), ..
        msprintf("largest difference %g", max(abs([Q.values - q, QD.values - qd, QDD.values - qdd]))));
    results($ + 1) = check(what + ": the integral of qd is q", ..
        max(abs(QI.values - q)) < 1e-7, msprintf("largest difference %g", max(abs(QI.values - q))));
    [context, ierr] = script2var(context_lines, struct());
    points = evstr(strsubst(strsubst(exprs(2), "P", "context.P"), "V", "context.V"));
    results($ + 1) = check(what + ": the motion ends on the last point, at " + ..
        msprintf("%.3f s", plan(4, 1)), plan(4, 1) < Q.time($) & isequal(Q.values($, :), ..
        points($, :)), sci2exp(Q.values($, :)));
end
// The quintic from t = 0 is vandra_traj_quintic's, sampled at the same times.
scs_m = trajectory_diagram(runs(1)(2), context_lines, 2);
scicos_simulate(scs_m, list(), "nw");
expected = vandra_traj_quintic([0 1 -1], [1.5 0 0.5], [Q.time; 2]);
expected($, :) = [];
results($ + 1) = check("a quintic over the simulation is vandra_traj_quintic''s", ..
    isequal(Q.values, expected), msprintf("largest difference %g", max(abs(Q.values - expected))));

// A plan changed in the compiled diagram: the block refuses it at its initialisation.
cpr = Info(2);
block = [];
for k = 1:size(cpr.sim.funs)
    if typeof(cpr.sim.funs(k)) == "string" then
        if cpr.sim.funs(k) == "block_vandra_traj" then
            block = k;
        end
    end
end
faults = list( ..
    list(1, 2.5, "VANDRA_TRAJ: rpar(1:2), the joints and segments of the plan, are 2.5 and"), ..
    list(4, -1, "VANDRA_TRAJ: rpar(3:4), the plan''s start and end, are 0 and -1"), ..
    list(9 + 9 + 1, 1e6, "VANDRA_TRAJ: segment 2 of the plan (rpar(19:27)) is not finite or"));
for f = 1:size(faults)
    [offset, value, expected] = faults(f)(1:3);
    sim = cpr.sim;
    sim.rpar(sim.rpptr(block) + offset - 1) = value;
    message = failure_of("scicosim(cpr.state, 0, 0.2, sim, ""start"", scs_m.props.tol)");
    results($ + 1) = check("faults: rpar changed in the compiled diagram: " + expected, ..
        strindex(message, expected) <> [], message);
end

mprintf("xcos_simulation: %d passed, %d failed\n", sum(results), sum(~results));
