// Inverse dynamics with vandra: a six-axis arm moves between two poses in 2 s along a
// rest-to-rest quintic path (vandra_traj_quintic), every joint by its own amount; the figure
// shows the joint angles and the joint torques that the motion, gravity and the drives need, the
// three arm joints and the three wrist joints on scales of their own (the wrist needs far less).
// The steps at the start and the end are the drives' Coulomb friction, which acts only while a
// joint moves; the figure says so. A second figure shows the arm at the start and at the end of
// the move, with its tool's path. Runs with the toolbox loaded.

function zrl_demo_joint_torques(here)
    exec(here + "zrl_joint_colours.sce", -1);
    exec(here + "zrl_arm_poses.sce", -1);
    arm = vandra_model("puma560");

    duration = 2;
    t = linspace(0, duration, 401)';
    from = [-30, 80, -100, 20, -40, 10] * %pi / 180;
    to = [40, 20, -30, -50, 35, 95] * %pi / 180;
    // Rest to rest: zero velocity and acceleration at both ends, one row per sample.
    [q, qd, qdd] = vandra_traj_quintic(from, to, t);
    tau = vandra(arm, q, qd, qdd);   // one row per sample, one column per joint

    f = scf();
    f.figure_name = "Zerlane and Vandra: joint torques of a six-axis arm";
    f.axes_size = [900 900];
    f.background = color("white");
    drawlater();
    rgb = zrl_joint_colours();
    panels = list( ..
        list(1:6, q * 180 / %pi, "Six-axis arm (vandra_model(""puma560"")), quintic move in 2 s", ..
            "joint angle [deg]"), ..
        list(1:3, tau(:, 1:3), "Torques of the arm joints 1 to 3 from vandra", ..
            "joint torque [N m]"), ..
        list(4:6, tau(:, 4:6), "Torques of the wrist joints 4 to 6 from vandra", ..
            "joint torque [N m]"));
    for p = 1:3
        [joints, values, heading, unit] = panels(p)(1:4);
        a = newaxes();
        a.axes_bounds = [0, (p - 1) / 3, 1, 1 / 3];
        a.margins = [0.1, 0.16, 0.2, 0.13];   // the same for every panel: their axes align
        a.background = color("white");
        plot(t, values);
        curves = a.children(1).children;   // the last curve first
        for k = 1:size(joints, "*")
            curve = curves(size(joints, "*") + 1 - k);
            curve.foreground = color(rgb(joints(k), 1) * 255, rgb(joints(k), 2) * 255, ..
                rgb(joints(k), 3) * 255);
            curve.thickness = 2;
        end
        xtitle(heading, "time [s]", unit);
        legend(curves($:-1:1), "joint " + string(joints), "out_upper_right");
        a.grid = color("gray") * [1 1];
        low = min(values);
        high = max(values);
        a.data_bounds = [0, low - 0.08 * (high - low); duration, high + 0.08 * (high - low)];
        if p > 1 then
            // Coulomb friction acts only while a joint moves: it sets in at the start and drops
            // out at the end, with a step of G Tc, the drive's friction through its gear.
            a.title.text = [heading; "(the steps at 0 s and 2 s: the drives'' Coulomb friction, " + ..
                "which acts only while a joint moves)"];
        end
    end
    drawnow();

    zrl_arm_poses(arm, q, "Six-axis arm (vandra_model(""puma560""))");
endfunction

zrl_demo_joint_torques(get_absolute_file_path("joint_torques.dem.sce"));
clear zrl_demo_joint_torques zrl_joint_colours zrl_arm_poses zrl_arm_on_path zrl_polyline;
