// The diagram of the demo "The tool on a circle in Xcos (VANDRA_IKINE)", built by script: defines
// zrl_circle_diagram(), which returns it (an scs_m). The build saves it as circle.zcos; the demo
// opens and simulates that file, and the tests simulate this very diagram headless. Needs the
// toolbox and the Xcos macros (loadXcosLibs) loaded; builds with the helpers of
// arm_control_diagram.sce (zrl_ad_block, zrl_ad_add, zrl_ad_link, zrl_ad_event, zrl_ad_split),
// which it loads from its folder.
//
// Every dt the target pose moves on: the tool's pose at the start, shifted along a horizontal
// circle of the world through it, T(t) = [I, d(t); 0 0 0 1] * T0 with d(t) = r [cos(w t) - 1;
// sin(w t); 0] (ZRL_XYZ2TR makes the shift, MATMUL the product, SAMPHOLD_m holds it between the
// steps). VANDRA_IKINE finds the joints of each target from its own previous solution, which a
// unit delay (1/z) feeds back, starting from the joints of T0; VANDRA_FKINE gives the tool's pose
// of those joints back. A scope shows the joint angles; the workspace variables circle_q,
// circle_ok (1 where the target was reached), circle_target and circle_tool (4 x 4 x N) keep
// them every dt. All numbers are in the diagram's context.

exec(get_absolute_file_path("circle_diagram.sce") + "arm_control_diagram.sce", -1);

function context = zrl_circle_context()
    context = [
        "arm = vandra_model(""puma560"");                   // the six-axis arm, with its limits"
        "q_start = [0.3; 0.4; -0.5; 0; -0.8; 0.2];          // joints at the start (rad)"
        "T0 = vandra_fkine(arm, q_start'');                  // the tool''s pose there"
        "r = 0.15;                                           // radius of the circle (m)"
        "w = 2 * %pi / 4;                                    // once around in 4 s (rad/s)"
        "dt = 0.02;                                          // step of the targets (s)"
    ];
endfunction

function scs_m = zrl_circle_diagram()
    scs_m = scicos_diagram();
    scs_m.version = get_scicos_version();
    scs_m.props.title = "circle";
    scs_m.props.context = zrl_circle_context();
    scs_m.props.tf = 4;
    [context, ierr] = script2var(scs_m.props.context, struct());
    if ierr <> 0 then
        error("zrl_circle_diagram: the context does not evaluate: " + lasterror());
    end

    // The circle: the time, its angle w t, then x = r (cos - 1), y = r sin, z = 0; the shift
    // times the start pose.
    [scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["dt"; "0"], [520 0], [40 40], context));
    [scs_m, t] = zrl_ad_add(scs_m, zrl_ad_block("TIME_f", [], [0 80], [40 40], context));
    [scs_m, angle] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["w"; "0"], [70 80], [40 40], context));
    [scs_m, cosine] = zrl_ad_add(scs_m, zrl_ad_block("TrigFun", "cos", [150 50], [40 40], context));
    [scs_m, sine] = zrl_ad_add(scs_m, zrl_ad_block("TrigFun", "sin", [150 110], [40 40], context));
    [scs_m, one] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "1", [150 0], [40 30], context));
    [scs_m, less_one] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; -1]"; "0"], ..
        [220 30], [40 50], context));
    [scs_m, x] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["r"; "0"], [290 40], [40 40], context));
    [scs_m, y] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["r"; "0"], [290 110], [40 40], context));
    [scs_m, z] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "0", [290 170], [40 30], context));
    [scs_m, shift] = zrl_ad_add(scs_m, zrl_ad_block("ZRL_XYZ2TR", [], [370 80], [60 70], context));
    [scs_m, start] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "T0", [370 180], [60 40], context));
    [scs_m, product] = zrl_ad_add(scs_m, zrl_ad_block("MATMUL", [], [460 100], [40 60], context));
    // The targets held between the steps, the solver, its delay and the tool's pose back.
    [scs_m, held] = zrl_ad_add(scs_m, zrl_ad_block("SAMPHOLD_m", [], [530 100], [40 40], context));
    solver = ["arm"; "[1 1 1 1 1 1]"; "1e-10"; "300"; "0"; "0"];
    [scs_m, ik] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_IKINE", solver, [620 100], [80 60], context));
    [scs_m, delay] = zrl_ad_add(scs_m, zrl_ad_block("DOLLAR_m", ["q_start"; "0"], [640 220], ..
        [40 40], context));
    [scs_m, fk] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FKINE", "arm", [760 220], [80 60], context));
    // The scope of the six joint angles over the circle's 4 s, and the sinks.
    scope_exprs = ["1 2 3 4 5 6 7 8"; "-1"; "[]"; "[800; 500]"; "-1.5"; "1.5"; "4"; "500"; "0"; ""];
    [scs_m, scope] = zrl_ad_add(scs_m, zrl_ad_block("CSCOPE", scope_exprs, [880 60], [40 40], ..
        context));
    sinks = ["circle_q", "circle_ok", "circle_target", "circle_tool"];
    sink = [];
    for k = 1:4
        [scs_m, sink(k)] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["1000"; sinks(k); "0"], ..
            [880, 120 + 60 * k], [40 40], context));
    end
    [scs_m, t_split] = zrl_ad_split(scs_m, "SPLIT_f", [130 100]);
    [scs_m, target_split] = zrl_ad_split(scs_m, "SPLIT_f", [590 130]);
    [scs_m, q_split] = zrl_ad_split(scs_m, "SPLIT_f", [730 115]);
    [scs_m, q_split2] = zrl_ad_split(scs_m, "SPLIT_f", [740 150]);
    // The clock's ticks to the hold, the delay, the scope and the four sinks, split in a chain.
    clock_splits = [];
    for k = 1:6
        [scs_m, clock_splits(k)] = zrl_ad_split(scs_m, "CLKSPLIT_f", [540 + 60 * k, 40]);
    end

    scs_m = zrl_ad_link(scs_m, [t 1], [angle 1], []);
    scs_m = zrl_ad_link(scs_m, [angle 1], [t_split 1], []);
    scs_m = zrl_ad_link(scs_m, [t_split 1], [cosine 1], []);
    scs_m = zrl_ad_link(scs_m, [t_split 2], [sine 1], []);
    scs_m = zrl_ad_link(scs_m, [cosine 1], [less_one 1], []);
    scs_m = zrl_ad_link(scs_m, [one 1], [less_one 2], []);
    scs_m = zrl_ad_link(scs_m, [less_one 1], [x 1], []);
    scs_m = zrl_ad_link(scs_m, [sine 1], [y 1], []);
    scs_m = zrl_ad_link(scs_m, [x 1], [shift 1], []);
    scs_m = zrl_ad_link(scs_m, [y 1], [shift 2], []);
    scs_m = zrl_ad_link(scs_m, [z 1], [shift 3], []);
    scs_m = zrl_ad_link(scs_m, [shift 1], [product 1], []);
    scs_m = zrl_ad_link(scs_m, [start 1], [product 2], []);
    scs_m = zrl_ad_link(scs_m, [product 1], [held 1], []);
    scs_m = zrl_ad_link(scs_m, [held 1], [target_split 1], []);
    scs_m = zrl_ad_link(scs_m, [target_split 1], [ik 1], []);
    scs_m = zrl_ad_link(scs_m, [target_split 2], [sink(3) 1], []);
    scs_m = zrl_ad_link(scs_m, [delay 1], [ik 2], []);
    scs_m = zrl_ad_link(scs_m, [ik 1], [q_split 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split 1], [scope 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split 2], [q_split2 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split2 1], [delay 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split2 2], [fk 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split 3], [sink(1) 1], []);
    scs_m = zrl_ad_link(scs_m, [ik 2], [sink(2) 1], []);
    scs_m = zrl_ad_link(scs_m, [fk 1], [sink(4) 1], []);
    // The step: the hold, the delay, the scope and the sinks.
    scs_m = zrl_ad_event(scs_m, [clock 1], [clock_splits(1) 1], []);
    ticked = [held, delay, scope, sink(1), sink(2), sink(3)];
    for k = 1:6
        scs_m = zrl_ad_event(scs_m, [clock_splits(k) 1], [ticked(k) 1], []);
        if k < 6 then
            scs_m = zrl_ad_event(scs_m, [clock_splits(k) 2], [clock_splits(k + 1) 1], []);
        end
    end
    scs_m = zrl_ad_event(scs_m, [clock_splits(6) 2], [sink(4) 1], []);
endfunction
