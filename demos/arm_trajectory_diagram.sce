// The diagram of the demo "Six-axis arm following a smooth move in Xcos", built by script:
// defines zrl_arm_trajectory_diagram(), which returns it (an scs_m). It is the diagram of the
// demo "Six-axis arm under PD control in Xcos" (arm_control_diagram.sce, executed first) with its
// step target replaced by a VANDRA_TRAJ block, a quintic from the ready pose to the target pose
// in T_move seconds, whose velocity also feeds the damping term:
//     tau = Kp (q_d(t) - q) + Kd (qd_d(t) - qd) + g(q)
// instead of a jump of the target at time 0 (tau = Kp (q_target - q) - Kd qd + g(q)), so that
// the torques stay moderate and the arm follows the move closely. Needs the toolbox and the Xcos
// macros (loadXcosLibs) loaded.

exec(get_absolute_file_path("arm_trajectory_diagram.sce") + "arm_control_diagram.sce", -1);

// The object of scs_m made by the interface function `gui` with the first dialog value `first`.
function k = zrl_at_find(scs_m, gui, first)
    k = [];
    for i = 1:size(scs_m.objs)
        o = scs_m.objs(i);
        if typeof(o) == "Block" then
            if o.gui == gui & o.graphics.exprs(1) == first then
                k = i;
            end
        end
    end
    if k == [] then
        error(msprintf("zrl_arm_trajectory_diagram: no %s block %s in the PD demo''s diagram", ..
            gui, first));
    end
endfunction

// Puts `block` in the place of object k. The links from and to object k are made again: a link
// keeps the ports of the block it was made with, not its number.
function scs_m = zrl_at_replace(scs_m, k, block)
    scs_m.objs(k) = block;
    for i = 1:size(scs_m.objs)
        o = scs_m.objs(i);
        if typeof(o) == "Link" then
            if o.from(1) == k | o.to(1) == k then
                scs_m.objs(i) = scicos_link(xx=o.xx, yy=o.yy, ct=o.ct, from=o.from, to=o.to);
            end
        end
    end
endfunction

function scs_m = zrl_arm_trajectory_diagram()
    scs_m = zrl_arm_control_diagram();
    scs_m.props.title = "arm_trajectory";
    scs_m.props.context = [scs_m.props.context
        "T_move = 2;                                          // duration of the move (s)"];
    [context, ierr] = script2var(scs_m.props.context, struct());
    if ierr <> 0 then
        error("zrl_arm_trajectory_diagram: the context does not evaluate: " + lasterror());
    end
    target = zrl_at_find(scs_m, "CONST_m", "q_target");
    torques = [];
    for i = 1:size(scs_m.objs)
        o = scs_m.objs(i);
        if typeof(o) == "Block" then
            if o.gui == "SUMMATION" & o.graphics.exprs(2) == "[1; -1; 1]" then
                torques = i;   // tau = Kp e - Kd qd + g
            end
        end
    end
    kd = zrl_at_find(scs_m, "GAINBLK", "Kd");

    // The move instead of the step: output 1, q_d, takes the step's link.
    step = scs_m.objs(target);
    exprs = ["quintic"; "[q0''; q_target'']"; "0"; "T_move"; "1"; "2"; "[]"; "1"];
    scs_m = zrl_at_replace(scs_m, target, zrl_ad_block("VANDRA_TRAJ", exprs, ..
        step.graphics.orig, [60 60], context));
    // The damping on the velocity error qd_d - qd, added rather than subtracted.
    sum_block = scs_m.objs(torques);
    scs_m = zrl_at_replace(scs_m, torques, zrl_ad_block("SUMMATION", ["1"; "[1; 1; 1]"; "0"], ..
        sum_block.graphics.orig, sum_block.graphics.sz, context));
    [scs_m, rate_error] = zrl_ad_add(scs_m, zrl_ad_block("SUMMATION", ["1"; "[1; -1]"; "0"], ..
        [130 205], [30 50], context));
    for i = 1:size(scs_m.objs)
        o = scs_m.objs(i);
        if typeof(o) == "Link" then
            if and(o.to(1:2) == [kd 1]) then   // qd, from its split
                scs_m.objs(i) = scicos_link(xx=[0; 660; 120; 0], yy=[0; 260; 260; 0], ..
                    ct=o.ct, from=o.from, to=[rate_error 2 1]);
            end
        end
    end
    scs_m = zrl_ad_link(scs_m, [target 2], [rate_error 1], [90 130; 90 220]);
    scs_m = zrl_ad_link(scs_m, [rate_error 1], [kd 1], []);

    for k = 1:size(scs_m.objs)
        o = scs_m.objs(k);
        if typeof(o) == "Text" then
            text = "Six-axis arm (vandra_model(""puma560""), Coulomb friction removed) under " + ..
                "PD control with gravity compensation, following a quintic move to the target " + ..
                "pose (VANDRA_TRAJ)";
            o.graphics.exprs(1) = text;
            o.model.rpar = text;
            scs_m.objs(k) = o;
        end
    end
endfunction
