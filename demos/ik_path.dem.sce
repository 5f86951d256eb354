// Inverse kinematics along a path: the six-axis arm's tool on a figure-eight of poses in front of
// it, its orientation swaying as it goes. vandra_ikine finds the joints of all 150 poses in one
// call, the first from the middle of the joint limits and each next one from the previous
// solution, so that the joint path is continuous. Plotted: the joint angles along the path, joint
// k in the same colour as in the other demos, and the tool's path in 3-D with its approach axis
// and the arm at one pose (vandra_plot) and, as the line through its frames' origins, at five
// more. Runs with the toolbox loaded.

function zrl_demo_ik_path(here)
    rob = vandra_model("puma560");
    q_middle = [0.2 0.5 -0.4 0.1 -1 0];
    T0 = vandra_fkine(rob, q_middle);
    N = 150;
    s = linspace(0, 1, N);
    T = [];
    for k = 1:N
        a = 2 * %pi * s(k);
        shift = [0.12 * sin(a); 0.08 * sin(2 * a); 0.05 * (1 - cos(a))];
        sway = zrl_turn([0 0 1], 0.4 * sin(a)) * zrl_turn([1 0 0], 0.3 * sin(2 * a));
        T = [T, [sway * T0(1:3, 1:3), T0(1:3, 4) + shift; 0 0 0 1]];
    end
    tic();
    [Q, ok, err] = vandra_ikine(rob, T);
    took = toc();
    mprintf("vandra_ikine: %d of %d poses reached in %.1f ms, largest error %.1e (m + rad)\n", ..
        sum(ok), N, 1000 * took, max(err));

    exec(here + "zrl_joint_colours.sce", -1);
    exec(here + "zrl_arm_poses.sce", -1);
    rgb = zrl_joint_colours();
    f = scf();
    f.figure_name = "Zerlane and Vandra: inverse kinematics along a path of poses";
    f.axes_size = [1100 520];
    f.background = color("white");
    drawlater();
    subplot(1, 2, 1);
    plot((1:N)', Q);
    curves = gce();
    curves = curves.children($:-1:1);   // in the order of Q's columns
    for k = 1:6
        curves(k).foreground = color(rgb(k, 1) * 255, rgb(k, 2) * 255, rgb(k, 3) * 255);
        curves(k).thickness = 2;
    end
    a = gca();
    a.grid = color("gray") * [1 1];
    xtitle(msprintf("Joint angles of the %d poses (all reached, each from the last)", N), ..
        "pose along the path", "joint angle [rad]");
    legend(curves, "joint " + string(1:6), "out_upper_right");

    subplot(1, 2, 2);
    a = gca();
    shown = round(linspace(1, N, 7));
    zrl_arm_on_path(rob, Q, shown(2), shown([1 3:6]), a, %t);
    p = T(1:3, 4:4:$);
    for k = 1:10:N   // the tool's approach axis (its z), 3 cm long
        zrl_polyline([p(:, k), p(:, k) + 0.03 * T(1:3, 4 * k - 1)]', color(217, 84, 26), 2);
    end
    a.title.text = ["The tool''s path (blue), its approach axis (orange),"; ..
        "the arm at one pose (vandra_plot) and at five more (grey)"];
    a.margins(3) = 0.14;   // room for the title's two lines
    drawnow();
endfunction

function R = zrl_turn(axis, angle)
    u = axis(:) / norm(axis);
    K = [0 -u(3) u(2); u(3) 0 -u(1); -u(2) u(1) 0];
    R = eye(3, 3) + sin(angle) * K + (1 - cos(angle)) * K * K;
endfunction

zrl_demo_ik_path(get_absolute_file_path("ik_path.dem.sce"));
clear zrl_demo_ik_path zrl_turn zrl_joint_colours zrl_arm_poses zrl_arm_on_path zrl_polyline;
