// Xcos: the six-axis arm under PD control with gravity compensation, following a smooth move
// from rest in its ready pose to a target pose: the PD demo's diagram with its step target
// replaced by VANDRA_TRAJ, a quintic of 2 s whose velocity feeds the damping term
// (arm_trajectory_diagram.sce). After the simulation a figure compares the joint angles with the
// planned move and shows the torques, which stay far below those of the step. In the desktop the
// diagram opens in Xcos. Runs with the toolbox loaded.

function zrl_demo_arm_trajectory(here)
    loadXcosLibs();
    loadScicos();
    exec(here + "arm_trajectory_diagram.sce", -1);
    scs_m = zrl_arm_trajectory_diagram();
    if getscilabmode() == "STD" then
        xcos(scs_m);   // the diagram, to look at, change and run again
    end
    before = winsid();
    scicos_simulate(scs_m, list(), "nw");
    if getscilabmode() == "NWNI" then   // no graphics: the simulation alone
        return
    end
    // The planned move at the sampling times of the sinks, and what the arm did.
    [context, ierr] = script2var(scs_m.props.context, struct());
    t = arm_q.time;
    planned = vandra_traj_quintic(context.q0', context.q_target', [t(t < context.T_move); ..
        context.T_move]);
    planned = [planned(1:$ - 1, :); ones(t(t >= context.T_move)) * context.q_target'];
    f = scf();
    f.figure_name = "Zerlane and Vandra: six-axis arm following a smooth move";
    f.axes_size = [900 700];
    f.background = color("white");
    drawlater();
    subplot(2, 1, 1);
    plot(t, arm_q.values * 180 / %pi);
    e = gce();
    e.children.thickness = 2;
    plot(t, planned * 180 / %pi, "k--");
    legend(["joint " + string(1:6), "planned (VANDRA_TRAJ)"], "out_upper_right");
    xtitle("Joint angles following a quintic move of 2 s to the target pose", "time [s]", ..
        "joint angle [deg]");
    xgrid(color("gray"));
    subplot(2, 1, 2);
    plot(t, arm_tau.values);
    legend("joint " + string(1:6), "out_upper_right");
    xtitle("Joint torques of the PD controller with gravity compensation", "time [s]", ..
        "joint torque [N m]");
    xgrid(color("gray"));
    drawnow();
endfunction

zrl_demo_arm_trajectory(get_absolute_file_path("arm_trajectory.dem.sce"));
clear zrl_demo_arm_trajectory;
