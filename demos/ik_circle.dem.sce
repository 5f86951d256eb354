// Xcos: the six-axis arm's tool on a circle. The diagram (circle.zcos, made by circle_diagram.sce)
// moves a target pose around a horizontal circle of 15 cm every 4 s, the tool keeping its
// orientation; VANDRA_IKINE finds the joints of each target from its own previous solution (a
// unit delay feeds it back), VANDRA_FKINE gives the tool's pose of those joints back. In the
// desktop the diagram opens in Xcos; the simulation shows the scope of the joint angles, joint k
// in the same colour as in the other demos, and a figure of the tool's path in 3-D on the
// target circle. The sampled joints, flags and poses are left in the workspace as circle_q,
// circle_ok, circle_target and circle_tool. Runs with the toolbox loaded.

function [circle_q, circle_ok, circle_target, circle_tool] = zrl_demo_circle(here)
    loadXcosLibs();
    loadScicos();
    file = here + "circle.zcos";
    imported = %f;
    if isfile(file) then   // reading it needs Xcos's Java side
        imported = execstr("imported = importXcosDiagram(file);", "errcatch") == 0 & imported;
    end
    if imported then
        if getscilabmode() == "STD" then
            xcos(file);   // the diagram, to look at, change and run again
        end
    else
        exec(here + "circle_diagram.sce", -1);   // without the saved file: the same, by script
        scs_m = zrl_circle_diagram();
    end
    if getscilabmode() == "NWNI" then   // no graphics: the simulation alone
        scicos_simulate(scs_m, list(), "nw");
        return
    end
    before = winsid();
    scicos_simulate(scs_m, list());   // the scope draws in a window of its own
    exec(here + "zrl_joint_colours.sce", -1);
    rgb = zrl_joint_colours();
    for id = setdiff(winsid(), before)
        zrl_label_circle_scope(findobj("figure_id", id), rgb);
    end
    context = script2var(scs_m.props.context, struct());
    zrl_draw_circle_path(context, circle_q.values, circle_ok.values, here);
endfunction

// The scope's window: a title, the joints' names and colours, a grid and the range of its curves.
function zrl_label_circle_scope(f, rgb)
    f.figure_name = "Zerlane and Vandra: joint angles of the tool on a circle (VANDRA_IKINE)";
    f.axes_size = [900 560];
    a = f.children(f.children.type == "Axes");
    if size(a, "*") <> 1 then
        return
    end
    curves = a.children(a.children.type == "Polyline");
    curves = curves($:-1:1)';   // in the order of the scope's input
    if size(curves, "*") <> 6 then
        return
    end
    values = [];
    for k = 1:6
        curves(k).foreground = color(rgb(k, 1) * 255, rgb(k, 2) * 255, rgb(k, 3) * 255);
        curves(k).thickness = 2;
        values = [values; curves(k).data(:, 2)];
    end
    a.grid = color("gray") * [1 1];
    a.title.text = "Joint angles of the six-axis arm, its tool on a circle (VANDRA_IKINE, " + ..
        "each step from the last)";
    a.x_label.text = "time [s]";
    a.y_label.text = "joint angle [rad]";
    legend(curves, "joint " + string(1:6), "out_upper_right");
    low = min(values);
    high = max(values);
    a.data_bounds = [0, low - 0.08 * (high - low); a.data_bounds(2, 1), high + 0.08 * (high - low)];
endfunction

// The tool's path in 3-D, the positions of the joints found, with the arm drawn at the start
// (vandra_plot) and as the line through its frames' origins at seven more of the steps.
function zrl_draw_circle_path(context, Q, ok, here)
    exec(here + "zrl_arm_poses.sce", -1);
    f = scf();
    f.figure_name = "Zerlane and Vandra: the tool on a circle, in 3-D";
    f.axes_size = [800 640];
    f.background = color("white");
    drawlater();
    a = gca();
    steps = round(linspace(1, size(Q, 1), 9));
    zrl_arm_on_path(context.arm, Q, 1, steps(2:8), a, %t);
    a.title.text = [msprintf("The tool''s path (blue), a circle of %g m: %d of %d targets " + ..
        "reached;", context.r, sum(ok), size(ok, "*")); "the arm at the start and at seven more (grey)"];
    a.margins(3) = 0.14;   // room for the title's two lines
    drawnow();
endfunction

[circle_q, circle_ok, circle_target, circle_tool] = ..
    zrl_demo_circle(get_absolute_file_path("ik_circle.dem.sce"));
clear zrl_demo_circle zrl_label_circle_scope zrl_draw_circle_path zrl_joint_colours;
clear zrl_arm_poses zrl_arm_on_path zrl_polyline;
[circle_q, circle_ok, circle_target, circle_tool] = resume(circle_q, circle_ok, circle_target, ..
    circle_tool);
