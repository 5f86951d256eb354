// The eight closed-form solutions of one pose of the six-axis arm (vandra_ikine_analytic, the arm
// taken without its joint limits so that all eight count): printed in the console in the order of
// the help page (shoulder right or left, elbow up or down, wrist flipped or not), each checked
// against the pose by vandra_fkine, and plotted, one panel per solution with its six joint angles,
// joint k in the same colour as in the other demos, with the arm's own limits, which of them it
// can take; and the arm drawn in each of the eight postures. Runs with the toolbox loaded.

function zrl_demo_ik_analytic()
    rob = vandra_model("puma560");
    free = rob;
    for k = 1:6
        free = vandra_set(free, k, "qlim", [-%inf %inf]);
    end
    q = [0.4 0.7 -0.8 0.5 0.9 -0.3];
    T = vandra_fkine(rob, q);
    [Q8, valid] = vandra_ikine_analytic(free, T, "all");
    [Q8_limited, within] = vandra_ikine_analytic(rob, T, "all");
    names = ["right, up, not flipped"; "right, up, flipped"; "right, down, not flipped"; ..
        "right, down, flipped"; "left, up, not flipped"; "left, up, flipped"; ..
        "left, down, not flipped"; "left, down, flipped"];
    mprintf("The eight solutions of the pose of q = %s (rad):\n", sci2exp(q, 0));
    mprintf("  %-26s %8s %8s %8s %8s %8s %8s  %-12s %s\n", "shoulder, elbow, wrist", "q1", "q2", ..
        "q3", "q4", "q5", "q6", "pose error", "in the arm''s limits");
    for s = 1:8
        reached = vandra_fkine(free, Q8(s, :));
        mprintf("  %-26s %8.4f %8.4f %8.4f %8.4f %8.4f %8.4f  %-12.1e %s\n", names(s), Q8(s, :), ..
            norm(reached - T), string(within(s)));
    end

    // One panel per solution, in the order of the table: its six joint angles as bars, joint k in
    // the same colour as in the other demos.
    exec(get_absolute_file_path("ik_analytic.dem.sce") + "zrl_joint_colours.sce", -1);
    rgb = zrl_joint_colours();
    f = scf();
    f.figure_name = "Zerlane and Vandra: the eight closed-form solutions of one pose";
    f.axes_size = [1100 560];
    f.background = color("white");
    drawlater();
    for s = 1:8
        subplot(2, 4, s);
        for k = 1:6
            xfrect(k - 0.35, max(Q8(s, k), 0), 0.7, abs(Q8(s, k)));
            e = gce();
            e.background = color(rgb(k, 1) * 255, rgb(k, 2) * 255, rgb(k, 3) * 255);
            e.foreground = e.background;
        end
        a = gca();
        a.data_bounds = [0.4, -%pi; 6.6, %pi];
        a.x_ticks = tlist(["ticks", "locations", "labels"], 1:6, "q" + string(1:6));
        a.y_ticks = tlist(["ticks", "locations", "labels"], [-%pi -%pi/2 0 %pi/2 %pi], ..
            ["-pi", "-pi/2", "0", "pi/2", "pi"]);
        a.grid = [-1, color("gray")];
        a.box = "on";
        a.axes_visible = ["on", "on", "off"];
        limits = ["outside the arm''s limits", "within the arm''s limits"](bool2s(within(s)) + 1);
        a.title.text = [msprintf("%d: %s", s, names(s)); limits];
        a.title.font_size = 1;
    end
    drawnow();

    // The eight postures themselves, in the same order: the arm drawn at each (vandra_plot).
    g = scf();
    g.figure_name = "Zerlane and Vandra: the arm in the eight postures of one pose";
    g.axes_size = [1100 620];
    g.background = color("white");
    drawlater();
    points = [];
    for s = 1:8
        frames = vandra_fkine(free, Q8(s, :), "all");
        points = [points; frames(1:3, 4:4:$)'];
    end
    margin = 0.2 * max(max(points, "r") - min(points, "r"));
    for s = 1:8
        subplot(2, 4, s);
        a = gca();
        vandra_plot(free, Q8(s, :), axes=a);
        // One box for all eight, around the arm's frames, down to the floor.
        low = min(points, "r") - margin;
        low(3) = a.data_bounds(1, 3);
        a.data_bounds = [low; max(points, "r") + margin];
        a.title.text = msprintf("%d: %s", s, names(s));
        a.title.font_size = 1;
        a.x_label.text = "";
        a.y_label.text = "";
        a.z_label.text = "";
    end
    drawnow();
endfunction

zrl_demo_ik_analytic();
clear zrl_demo_ik_analytic zrl_joint_colours;
