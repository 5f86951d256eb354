// An arm read from a URDF file: the toolbox's example six-axis arm (examples/ur5.urdf) is
// loaded with vandra_urdf and moves between two poses in 2 s along a rest-to-rest quintic path
// (vandra_traj_quintic), empty and carrying a 3 kg part in its gripper (vandra_payload); the
// figure shows the joint angles and the joint torques that vandra computes for both, the three
// arm joints and the three wrist joints on scales of their own. A second figure shows the arm at
// the start and at the end of the move, with its tool's path. Runs with the toolbox loaded.

function zrl_demo_urdf_arm(here)
    exec(here + "zrl_joint_colours.sce", -1);
    exec(here + "zrl_arm_poses.sce", -1);
    [arm, joints] = vandra_urdf(vandra_examples("ur5.urdf"));
    // The part: a cylinder of radius 4 cm and length 12 cm, its centre 8 cm beyond the flange.
    moments = 3 * [(3 * 0.04^2 + 0.12^2) / 12, (3 * 0.04^2 + 0.12^2) / 12, 0.04^2 / 2];
    loaded = vandra_payload(arm, 3, [0 0 0.08], moments);

    duration = 2;
    t = linspace(0, duration, 401)';
    from = [-30, -120, 110, -60, -90, 0] * %pi / 180;
    to = [90, -60, 40, -100, -45, 60] * %pi / 180;
    [q, qd, qdd] = vandra_traj_quintic(from, to, t);   // rest to rest, one row per sample

    tau = vandra(arm, q, qd, qdd);
    tau_loaded = vandra(loaded, q, qd, qdd);

    f = scf();
    f.figure_name = "Zerlane and Vandra: joint torques of an arm read from a URDF file";
    f.axes_size = [900 900];
    f.background = color("white");
    drawlater();
    rgb = zrl_joint_colours();
    names = "joint " + string(1:6)' + " (" + strsubst(joints, "_joint", "") + ")";
    panels = list( ..
        list(1:6, q * 180 / %pi, [], "ur5.urdf read by vandra_urdf, quintic move in 2 s", ..
            "joint angle [deg]"), ..
        list(1:3, tau(:, 1:3), tau_loaded(:, 1:3), "Torques of the arm joints 1 to 3 from " + ..
            "vandra (dashed: carrying a 3 kg part, vandra_payload)", "joint torque [N m]"), ..
        list(4:6, tau(:, 4:6), tau_loaded(:, 4:6), "Torques of the wrist joints 4 to 6 " + ..
            "(dashed: carrying the part)", "joint torque [N m]"));
    for p = 1:3
        [shown, values, dashed, heading, unit] = panels(p)(1:5);
        a = newaxes();
        a.axes_bounds = [0, (p - 1) / 3, 1, 1 / 3];
        a.margins = [0.1, 0.28, 0.2, 0.16];   // the same for every panel: their axes align
        a.background = color("white");
        if dashed <> [] then
            plot(t, dashed);
            for curve = a.children(1).children'
                curve.line_style = 2;
            end
            zrl_colour_joints(a.children(1).children, shown, rgb, 1);
        end
        plot(t, values);
        curves = a.children(1).children;   // the last curve first
        zrl_colour_joints(curves, shown, rgb, 2);
        xtitle(heading, "time [s]", unit);
        legend(curves($:-1:1), names(shown), "out_upper_right");
        a.grid = color("gray") * [1 1];
        all_values = [values, dashed];
        low = min(all_values);
        high = max(all_values);
        a.data_bounds = [0, low - 0.08 * (high - low); duration, high + 0.08 * (high - low)];
    end
    drawnow();

    zrl_arm_poses(arm, q, "ur5.urdf read by vandra_urdf");
endfunction

// Gives the curves of joints `shown` (the last curve first, as plot leaves them) their colours.
function zrl_colour_joints(curves, shown, rgb, thickness)
    n = size(shown, "*");
    for k = 1:n
        curve = curves(n + 1 - k);
        curve.foreground = color(rgb(shown(k), 1) * 255, rgb(shown(k), 2) * 255, ..
            rgb(shown(k), 3) * 255);
        curve.thickness = thickness;
    end
endfunction

zrl_demo_urdf_arm(get_absolute_file_path("urdf_arm.dem.sce"));
clear zrl_demo_urdf_arm zrl_colour_joints zrl_joint_colours zrl_arm_poses zrl_arm_on_path zrl_polyline;
