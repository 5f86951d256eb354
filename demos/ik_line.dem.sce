// A straight line of the tool and the torques it takes: the six-axis arm's tool moves 40 cm in
// 2 s on a straight line while it turns by 60 degrees about one axis (vandra_traj_cartesian, on
// the quintic law, at rest at both ends); vandra_ikine gives the joints of every pose, each from
// the previous one; the joint velocities follow from the tool's twist through the Jacobian (qd =
// J \ V), the accelerations from their differences; vandra gives the torques of the arm's links
// and motors, without the drives' friction (vandra_nofriction), whose Coulomb part jumps
// wherever a joint's velocity changes its sign, at rest at both ends among them. Plotted: the joint
// angles, the tool's path in 3-D with the arm at a few of its poses, and the torques of the arm
// joints 1 to 3 and of the wrist joints 4 to 6, each on a scale of its own; joint k in the same
// colour as in the other demos. Runs with the toolbox loaded.

function zrl_demo_ik_line(here)
    rob = vandra_model("puma560");
    T0 = vandra_fkine(rob, [0.2 0.5 -0.4 0.1 -1 0]);
    axis = [0.3 0.2 1] / norm([0.3 0.2 1]);
    K = [0 -axis(3) axis(2); axis(3) 0 -axis(1); -axis(2) axis(1) 0];
    turn = eye(3, 3) + sin(%pi / 3) * K + (1 - cos(%pi / 3)) * K * K;
    T1 = [turn * T0(1:3, 1:3), T0(1:3, 4) + [-0.25; 0.3; 0.05]; 0 0 0 1];
    t = linspace(0, 2, 201)';
    [T, V] = vandra_traj_cartesian(T0, T1, t);
    [Q, ok, err] = vandra_ikine(rob, T);
    N = size(t, 1);
    n = 6;
    J = vandra_jacobian(rob, Q);
    QD = zeros(N, n);
    for k = 1:N
        QD(k, :) = (J(:, (k - 1) * n + 1:k * n) \ V(:, k))';
    end
    h = t(2) - t(1);
    QDD = [QD(2, :) - QD(1, :); (QD(3:$, :) - QD(1:$ - 2, :)) / 2; QD($, :) - QD($ - 1, :)] / h;
    tau = vandra(vandra_nofriction(rob), Q, QD, QDD);
    mprintf("vandra_ikine: %d of %d poses of the line reached, largest error %.1e (m + rad)\n", ..
        sum(ok), N, max(err));

    exec(here + "zrl_joint_colours.sce", -1);
    exec(here + "zrl_arm_poses.sce", -1);
    rgb = zrl_joint_colours();
    f = scf();
    f.figure_name = "Zerlane and Vandra: a straight line of the tool, its joints and torques";
    f.axes_size = [1100 760];
    f.background = color("white");
    drawlater();
    panels = list(list(1, Q, 1:6, "joint angle [rad]", "Joint angles (vandra_ikine, each " + ..
        "pose from the last)"), list(3, tau, 1:3, "joint torque [N m]", "Torques of the arm " + ..
        "joints 1 to 3 (vandra, without friction)"), list(4, tau, 4:6, "joint torque [N m]", "Torques of the " + ..
        "wrist joints 4 to 6"));
    for p = 1:3
        [at, values, joints, ylabel, title] = panels(p)(1:5);
        subplot(2, 2, at);
        plot(t, values(:, joints));
        curves = gce();
        curves = curves.children($:-1:1);
        for k = 1:size(joints, "*")
            c = rgb(joints(k), :) * 255;
            curves(k).foreground = color(c(1), c(2), c(3));
            curves(k).thickness = 2;
        end
        a = gca();
        a.grid = color("gray") * [1 1];
        xtitle(title, "time [s]", ylabel);
        legend(curves, "joint " + string(joints), "out_upper_right");
    end
    subplot(2, 2, 2);
    a = gca();
    shown = round(linspace(1, N, 5));
    zrl_arm_on_path(rob, Q, N, shown(1:4), a, %t);
    a.title.text = ["The tool''s straight line (blue), the arm at its end"; ..
        "(vandra_plot) and at four more of its poses (grey)"];
    a.margins(3) = 0.14;   // room for the title's two lines
    drawnow();
endfunction

zrl_demo_ik_line(get_absolute_file_path("ik_line.dem.sce"));
clear zrl_demo_ik_line zrl_joint_colours zrl_arm_poses zrl_arm_on_path zrl_polyline;
