// Xcos: the six-axis arm under PD control with gravity compensation, from rest in its ready pose
// along a planned move to a target pose, simulated for 4 s. The diagram (arm_control.zcos, made
// by arm_control_diagram.sce) plays the move with VANDRA_TRAJ, the time-optimal trapezoid of
// velocity under the joints' speed and acceleration limits, every joint arriving together; it
// feeds VANDRA_FD, the arm's forward dynamics, with the controller's torques and integrates its
// joint accelerations twice; VANDRA_ID gives the gravity torques that the controller compensates.
// The arm's Coulomb friction is taken out, since its jumps at every reversal of a joint would
// make the loop non-smooth for the solver (see the diagram's context). In the desktop the diagram
// opens in Xcos; the simulation shows the scope of the joint angles, with each joint's planned
// move as a dashed line, and the torques, joint k in the same colour as in the other demos. The
// sampled angles and torques are left in the workspace as arm_q and arm_tau (fields time and
// values). Runs with the toolbox loaded.

function [arm_q, arm_tau] = zrl_demo_arm_control(here)
    loadXcosLibs();
    loadScicos();
    file = here + "arm_control.zcos";
    imported = %f;
    if isfile(file) then   // reading it needs Xcos's Java side
        imported = execstr("imported = importXcosDiagram(file);", "errcatch") == 0 & imported;
    end
    if imported then
        if getscilabmode() == "STD" then
            xcos(file);   // the diagram, to look at, change and run again
        end
    else
        exec(here + "arm_control_diagram.sce", -1);   // without the saved file: the same, by script
        scs_m = zrl_arm_control_diagram();
    end
    if getscilabmode() == "NWNI" then   // no graphics: the simulation alone
        scicos_simulate(scs_m, list(), "nw");
        return
    end
    before = winsid();
    scicos_simulate(scs_m, list());   // the scope draws in a window of its own
    context = script2var(scs_m.props.context, struct());
    exec(here + "zrl_joint_colours.sce", -1);
    // The move that VANDRA_TRAJ plays, as vandra_traj_trapezoid plans it from the same numbers.
    [planned, qd, qdd, t] = vandra_traj_trapezoid(context.q0, context.q_target, context.vmax, ..
        context.amax, dt=context.dt);
    for id = setdiff(winsid(), before)
        zrl_label_scope(findobj("figure_id", id), t, planned, zrl_joint_colours());
    end
endfunction

// Titles for the scope's window and its three plots (joint angles; torques of the arm joints 1
// to 3; of the wrist joints 4 to 6), a grid, the joints' names and colours (those of the other
// demos), each joint's planned move (the angles `planned` at the times t, then held) as a dashed
// line, and each plot's range fitted to its curves.
function zrl_label_scope(f, t, planned, rgb)
    f.figure_name = "Zerlane and Vandra: six-axis arm under PD control";
    f.axes_size = [900 800];
    plots = f.children(f.children.type == "Axes");
    plots = plots($:-1:1);   // in the order the scope made them: angles, arm, wrist
    plotted = list(1:6, 1:3, 4:6);
    for p = 1:min(size(plots, "*"), 3)
        a = plots(p);
        curves = a.children(a.children.type == "Polyline");
        curves = curves($:-1:1)';   // in the order of the scope's inputs
        joints = plotted(p);
        if size(curves, "*") <> size(joints, "*") then
            continue
        end
        values = [];
        for k = 1:size(curves, "*")
            curves(k).foreground = color(rgb(joints(k), 1) * 255, rgb(joints(k), 2) * 255, ..
                rgb(joints(k), 3) * 255);
            curves(k).thickness = 2;
            values = [values; curves(k).data(:, 2)];
        end
        tf = a.data_bounds(2, 1);
        a.grid = color("gray") * [1 1];
        a.x_label.text = "time [s]";
        a.y_label.text = "joint torque [N m]";
        if p == 1 then
            sca(a);
            for k = 1:6
                xpoly([t; tf], [planned(:, k); planned($, k)]);
                move = gce();
                move.foreground = curves(k).foreground;
                move.line_style = 2;   // dashed: the planned move
            end
            values = [values; planned(:)];
            a.title.text = "Joint angles (dashed: the planned move, VANDRA_TRAJ), from the ready pose";
            a.y_label.text = "joint angle [rad]";
        elseif p == 2 then
            a.title.text = "Torques of the arm joints 1 to 3: PD control with gravity compensation";
        else
            a.title.text = "Torques of the wrist joints 4 to 6";
        end
        legend(curves, "joint " + string(joints), "out_upper_right");
        low = min(values);
        high = max(values);
        a.data_bounds = [0, low - 0.08 * (high - low); tf, high + 0.08 * (high - low)];
    end
endfunction

[arm_q, arm_tau] = zrl_demo_arm_control(get_absolute_file_path("arm_control.dem.sce"));
clear zrl_demo_arm_control zrl_label_scope zrl_joint_colours;
// Into the workspace of whoever ran the demo (the console, or the demo browser's caller).
[arm_q, arm_tau] = resume(arm_q, arm_tau);
