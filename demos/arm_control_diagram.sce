// The diagram of the demo "Six-axis arm under PD control in Xcos", built by script: defines
// zrl_arm_control_diagram(), which returns it (an scs_m). The build saves it as
// arm_control.zcos; the demo opens and simulates that file, and the tests simulate this very
// diagram headless. Needs the toolbox and the Xcos macros (loadXcosLibs) loaded.
//
// The arm (vandra_model("puma560"), without its Coulomb friction) starts at rest in its ready
// pose and follows a planned move to a target pose: VANDRA_TRAJ plays the time-optimal
// trapezoidal move under the joints' speed and acceleration limits, all joints arriving together,
// as q_d(t) and qd_d(t), and a PD controller with gravity compensation tracks it,
//     tau = Kp (q_d - q) + Kd (qd_d - qd) + g(q),
// g(q) from a VANDRA_ID block fed with zero velocity and acceleration; VANDRA_FD gives the joint
// accelerations of the arm, two integrators its velocities and angles; Goto/From tags carry q,
// qd and tau back to where they are used, so that no link crosses another. (The move's planned
// accelerations, VANDRA_TRAJ's third output, are not needed.) A scope shows the joint angles and
// the torques; the same are stored in the workspace variables arm_q and arm_tau every 10 ms. All
// numbers are in the diagram's context.

// The context: the arm, its poses, the gains and the sampling period.
function context = zrl_arm_control_context()
    context = [
        "// The six-axis arm of vandra_model. Its Coulomb friction is taken out: that torque"
        "// jumps with the sign of each joint velocity, which makes the closed loop non-smooth,"
        "// and the solver would have to stop and restart at every reversal of a joint."
        "// Viscous friction and motor inertia stay."
        "arm = vandra_model(""puma560"");"
        "for k = 1:6"
        "    arm = vandra_set(arm, k, ""Tc"", [0 0]);"
        "end"
        "q0 = [0; %pi/2; -%pi/2; 0; 0; 0];                    // ready pose, at rest (rad)"
        "q_target = [%pi/3; %pi/6; -%pi/3; %pi/4; -%pi/4; %pi/2];  // target pose (rad)"
        "// The move between them: speed and acceleration limits of the arm and wrist joints"
        "vmax = [1 1 1 2 2 2];                                // rad/s"
        "amax = [2 2 2 4 4 4];                                // rad/s^2"
        "// Gains for about 8 rad/s and near critical damping on every joint"
        "Kp = diag([300 300 60 12 12 12]);                    // N m/rad"
        "Kd = diag([70 70 15 3 3 3]);                         // N m s/rad"
        "dt = 0.01;                                           // sampling of scope and sinks (s)"
    ];
endfunction

// A block of `gui` with the given dialog values, evaluated by its own "set" job in `context` (as
// Xcos evaluates a diagram), placed with its top-left corner at xy and of size wh (pixels).
function blk = zrl_ad_block(gui, exprs, xy, wh, context)
    execstr("blk = " + gui + "(""define"");");
    if exprs <> [] then
        blk.graphics.exprs = exprs;
        %scicos_context = context;
        funcprot(0);
        getvalue = setvalue;
        scicos_getvalue = setvalue;
        %scicos_prob = %f;
        execstr("blk = " + gui + "(""set"", blk);");
        if %scicos_prob then
            error("zrl_arm_control_diagram: the parameters of " + gui + " were refused");
        end
    end
    blk.graphics.orig = xy;
    blk.graphics.sz = wh;
endfunction

function [scs_m, k] = zrl_ad_add(scs_m, o)
    k = size(scs_m.objs) + 1;
    scs_m.objs(k) = o;
endfunction

// A regular link from output port `from` = [block, port] to input `to` = [block, port], through
// the corner points `via` (n x 2, pixels; [] for a straight link).
function scs_m = zrl_ad_link(scs_m, from, to, via)
    if via == [] then
        via = zeros(0, 2);
    end
    l = scicos_link(xx = [0; via(:, 1); 0], yy = [0; via(:, 2); 0], ct = [1 1], ..
        from = [from, 0], to = [to, 1]);
    scs_m = zrl_ad_add(scs_m, l);
endfunction

function scs_m = zrl_ad_event(scs_m, from, to, via)
    if via == [] then
        via = zeros(0, 2);
    end
    l = scicos_link(xx = [0; via(:, 1); 0], yy = [0; via(:, 2); 0], ct = [5 -1], ..
        from = [from, 0], to = [to, 1]);
    scs_m = zrl_ad_add(scs_m, l);
endfunction

function [scs_m, k] = zrl_ad_split(scs_m, gui, xy)
    s = zrl_ad_block(gui, [], xy - 3, [7 7], []);
    [scs_m, k] = zrl_ad_add(scs_m, s);
endfunction

function scs_m = zrl_arm_control_diagram()
    scs_m = scicos_diagram();
    // Of this version of Scicos: a diagram without one is converted from an old one on loading.
    scs_m.version = get_scicos_version();
    scs_m.props.title = "arm_control";
    scs_m.props.context = zrl_arm_control_context();
    scs_m.props.tf = 4;
    // Tight tolerances, so that the simulation is a reference for the tests (atol, rtol, time
    // tolerance, max integration interval, real-time scale, solver 0 = LSodar, max step).
    scs_m.props.tol = [1e-10; 1e-10; 1e-10; 100001; 0; 0; 0];
    [context, ierr] = script2var(scs_m.props.context, struct());
    if ierr <> 0 then
        error("zrl_arm_control_diagram: the context does not evaluate: " + lasterror());
    end

    // The forward path along the top, left to right: the controller's sums and gains, the arm
    // (VANDRA_FD and two integrators), the scope. The joint angles q, velocities qd and the
    // torques tau go back to where they are used through Goto/From tags of the same name, so
    // that no link crosses another. y grows downwards, as in Xcos.

    // The planned move, as q_d (output 1) and qd_d (output 2), from the start of the simulation.
    move = ["trapezoid"; "[q0''; q_target'']"; "0"; "[]"; "vmax"; "amax"; "[]"; "1"];
    [scs_m, target] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_TRAJ", move, [0 90], [60 60], context));
    [scs_m, error_sum] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; -1]"; "0"], ..
        [156 90], [40 60], context));
    [scs_m, q_to_error] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "q", [92 150], [40 20], context));
    [scs_m, kp] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["Kp"; "0"], [224 100], [40 40], context));
    [scs_m, torque_sum] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; 1; 1]"; "0"], ..
        [320 90], [40 90], context));
    // Damping of the velocity error qd_d - qd and gravity compensation, below the sum of torques.
    [scs_m, rate_sum] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; -1]"; "0"], ..
        [156 175], [40 60], context));
    [scs_m, qd_to_rate] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "qd", [92 205], [40 20], context));
    [scs_m, kd] = zrl_ad_add(scs_m, zrl_ad_block("GAINBLK", ["Kd"; "0"], [226 185], [40 40], context));
    [scs_m, q_to_id] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "q", [110 260], [40 20], context));
    [scs_m, zeros_source] = zrl_ad_add(scs_m, zrl_ad_block("CONST_m", "zeros(6, 1)", [40 300], ..
        [70 40], context));
    [scs_m, id] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_ID", ["arm"; "[]"; "[]"], [195 250], ..
        [80 60], context));
    // The arm.
    [scs_m, tau_out] = zrl_ad_add(scs_m, zrl_ad_block("GOTO", ["tau"; "1"], [420 60], [40 20], context));
    [scs_m, q_to_fd] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "q", [405 143], [40 16], context));
    [scs_m, qd_to_fd] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "qd", [405 162], [40 16], context));
    [scs_m, fd] = zrl_ad_add(scs_m, zrl_ad_block("VANDRA_FD", ["arm"; "[]"; "[]"], [460 120], ..
        [80 60], context));
    [scs_m, integrate_qdd] = zrl_ad_add(scs_m, zrl_ad_block("INTEGRAL_m", ..
        ["zeros(6, 1)"; "0"; "0"; "1"; "-1"], [590 130], [40 40], context));
    [scs_m, qd_out] = zrl_ad_add(scs_m, zrl_ad_block("GOTO", ["qd"; "1"], [665 190], [40 20], context));
    [scs_m, integrate_qd] = zrl_ad_add(scs_m, zrl_ad_block("INTEGRAL_m", ..
        ["q0"; "0"; "0"; "1"; "-1"], [690 130], [40 40], context));
    [scs_m, q_out] = zrl_ad_add(scs_m, zrl_ad_block("GOTO", ["q"; "1"], [770 215], [40 20], context));
    // Scope and sinks, right, on the sampling clock. The scope shows the angles, the torques of
    // the arm joints 1 to 3 and those of the wrist joints 4 to 6, each on a scale of its own.
    scope_exprs = ["6 3 3"; "1 2 3 4 5 6 1 2 3 4 5 6"; "-1"; "[]"; "[900; 600]"; "-2 -350 -40"; ..
        "2 350 40"; "4 4 4"; "500"; "0"; "joint angles q (rad), joint torques tau (N m)"];
    [scs_m, scope] = zrl_ad_add(scs_m, zrl_ad_block("CMSCOPE", scope_exprs, [880 140], [40 60], context));
    [scs_m, tau_to_scope] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "tau", [780 170], [40 20], context));
    [scs_m, tau_parts] = zrl_ad_add(scs_m, zrl_ad_block("DEMUX", "[3; 3]", [840 165], [10 30], context));
    [scs_m, q_to_sink] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "q", [810 260], [40 20], context));
    [scs_m, q_sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["1000"; "arm_q"; "0"], [880 250], ..
        [40 40], context));
    [scs_m, tau_to_sink] = zrl_ad_add(scs_m, zrl_ad_block("FROM", "tau", [810 320], [40 20], context));
    [scs_m, tau_sink] = zrl_ad_add(scs_m, zrl_ad_block("TOWS_c", ["1000"; "arm_tau"; "0"], ..
        [880 310], [40 40], context));
    [scs_m, clock] = zrl_ad_add(scs_m, zrl_ad_block("SampleCLK", ["dt"; "0"], [960 40], [40 40], context));

    // Splits of the signals that go to two places.
    [scs_m, tau_split] = zrl_ad_split(scs_m, "SPLIT_f", [400 135]);
    [scs_m, qd_split] = zrl_ad_split(scs_m, "SPLIT_f", [655 150]);
    [scs_m, q_split] = zrl_ad_split(scs_m, "SPLIT_f", [760 150]);
    [scs_m, zeros_split] = zrl_ad_split(scs_m, "SPLIT_f", [170 320]);
    [scs_m, clock_split] = zrl_ad_split(scs_m, "CLKSPLIT_f", [980 100]);
    [scs_m, clock_split2] = zrl_ad_split(scs_m, "CLKSPLIT_f", [980 230]);

    // The control law: tau = Kp (q_d - q) + Kd (qd_d - qd) + g(q).
    scs_m = zrl_ad_link(scs_m, [target 1], [error_sum 1], []);
    scs_m = zrl_ad_link(scs_m, [q_to_error 1], [error_sum 2], [144 160; 144 130]);
    scs_m = zrl_ad_link(scs_m, [error_sum 1], [kp 1], []);
    scs_m = zrl_ad_link(scs_m, [kp 1], [torque_sum 1], [280 120; 280 112]);
    scs_m = zrl_ad_link(scs_m, [target 2], [rate_sum 1], [82 120; 82 195]);
    scs_m = zrl_ad_link(scs_m, [qd_to_rate 1], [rate_sum 2], []);
    scs_m = zrl_ad_link(scs_m, [rate_sum 1], [kd 1], []);
    scs_m = zrl_ad_link(scs_m, [kd 1], [torque_sum 2], [290 205; 290 135]);
    scs_m = zrl_ad_link(scs_m, [q_to_id 1], [id 1], []);
    scs_m = zrl_ad_link(scs_m, [zeros_source 1], [zeros_split 1], []);
    scs_m = zrl_ad_link(scs_m, [zeros_split 1], [id 2], [170 280]);
    scs_m = zrl_ad_link(scs_m, [zeros_split 2], [id 3], [185 320; 185 295]);
    scs_m = zrl_ad_link(scs_m, [id 1], [torque_sum 3], [305 280; 305 158]);
    // The arm: tau to VANDRA_FD, qdd integrated twice.
    scs_m = zrl_ad_link(scs_m, [torque_sum 1], [tau_split 1], []);
    scs_m = zrl_ad_link(scs_m, [tau_split 1], [fd 1], []);
    scs_m = zrl_ad_link(scs_m, [tau_split 2], [tau_out 1], [400 70]);
    scs_m = zrl_ad_link(scs_m, [q_to_fd 1], [fd 2], []);
    scs_m = zrl_ad_link(scs_m, [qd_to_fd 1], [fd 3], []);
    scs_m = zrl_ad_link(scs_m, [fd 1], [integrate_qdd 1], []);
    scs_m = zrl_ad_link(scs_m, [integrate_qdd 1], [qd_split 1], []);
    scs_m = zrl_ad_link(scs_m, [qd_split 1], [integrate_qd 1], []);
    scs_m = zrl_ad_link(scs_m, [qd_split 2], [qd_out 1], [655 200]);
    scs_m = zrl_ad_link(scs_m, [integrate_qd 1], [q_split 1], []);
    scs_m = zrl_ad_link(scs_m, [q_split 1], [scope 1], [840 150; 840 155]);
    scs_m = zrl_ad_link(scs_m, [q_split 2], [q_out 1], [760 225]);
    // The scope and the sinks.
    scs_m = zrl_ad_link(scs_m, [tau_to_scope 1], [tau_parts 1], []);
    scs_m = zrl_ad_link(scs_m, [tau_parts 1], [scope 2], [865 175; 865 170]);
    scs_m = zrl_ad_link(scs_m, [tau_parts 2], [scope 3], []);
    scs_m = zrl_ad_link(scs_m, [q_to_sink 1], [q_sink 1], []);
    scs_m = zrl_ad_link(scs_m, [tau_to_sink 1], [tau_sink 1], []);
    // The sampling clock of the scope and the sinks.
    scs_m = zrl_ad_event(scs_m, [clock 1], [clock_split 1], []);
    scs_m = zrl_ad_event(scs_m, [clock_split 1], [scope 1], [900 100]);
    scs_m = zrl_ad_event(scs_m, [clock_split 2], [clock_split2 1], []);
    scs_m = zrl_ad_event(scs_m, [clock_split2 1], [q_sink 1], [900 230]);
    scs_m = zrl_ad_event(scs_m, [clock_split2 2], [tau_sink 1], [1000 230; 1000 300; 900 300]);

    note = TEXT_f("define");
    text = "Six-axis arm (vandra_model(""puma560""), Coulomb friction removed: see the context) " + ..
        "under PD control with gravity compensation, following a planned move to a target pose";
    note.graphics.exprs(1) = text;
    note.model.rpar = text;
    note.graphics.orig = [20 370];
    note.graphics.sz = [700 20];
    scs_m = zrl_ad_add(scs_m, note);
endfunction
