// Xcos: the six-axis arm of the demo "Six-axis arm under PD control in Xcos" seen moving. The
// same diagram (arm_control_diagram.sce), with a VANDRA_ANIM block on the joint angles q, is
// simulated in real time: the arm goes from rest in its ready pose to the target pose in 4 s,
// and its figure stays at the last pose. The scope of that demo is left out (option "nw").
// Without graphics (scilab-cli) the simulation runs and nothing is drawn. Runs with the
// toolbox loaded.

function zrl_demo_arm_animation(here)
    loadXcosLibs();
    loadScicos();
    exec(here + "arm_control_diagram.sce", -1);
    scs_m = zrl_arm_animated(zrl_arm_control_diagram());
    scs_m.props.tol(5) = 1;   // real time: one second of motion in one second
    scicos_simulate(scs_m, list(), "nw");
endfunction

// The diagram with a VANDRA_ANIM block of the diagram's arm (the context variable arm) fed with
// what goes into the sink of the joint angles (TOWS_c "arm_q"), through a split.
function scs_m = zrl_arm_animated(scs_m)
    sink = [];
    for k = 1:size(scs_m.objs)
        o = scs_m.objs(k);
        if typeof(o) == "Block" then
            if o.gui == "TOWS_c" & o.graphics.exprs(2) == "arm_q" then
                sink = k;
            end
        end
    end
    feed = [];
    for k = 1:size(scs_m.objs)
        o = scs_m.objs(k);
        if typeof(o) == "Link" then
            if o.to(1) == sink & o.ct(2) == 1 then  // the regular link, not the clock's
                feed = k;
            end
        end
    end
    if sink == [] | feed == [] then
        error("arm_animation: the diagram has no sink arm_q of the joint angles");
    end
    [context, ierr] = script2var(scs_m.props.context, struct());
    anim = zrl_ad_block("VANDRA_ANIM", ["arm"; "0.04"], [880 380], [60 60], context);
    [scs_m, anim] = zrl_ad_add(scs_m, anim);
    [scs_m, split] = zrl_ad_split(scs_m, "SPLIT_f", [820 240]);
    source = scs_m.objs(feed).from;
    scs_m.objs(feed) = mlist("Deleted");
    scs_m = zrl_ad_link(scs_m, source(1:2), [split 1], []);
    scs_m = zrl_ad_link(scs_m, [split 1], [sink 1], []);
    scs_m = zrl_ad_link(scs_m, [split 2], [anim 1], []);
endfunction

zrl_demo_arm_animation(get_absolute_file_path("arm_animation.dem.sce"));
clear zrl_demo_arm_animation zrl_arm_animated;
