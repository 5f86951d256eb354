// The six-axis arm of the demo "Joint torques of a six-axis arm" at the start and at the end of
// its move (vandra_plot), side by side, with the path of its tool between them. Runs with the
// toolbox loaded.

function zrl_demo_arm_poses()
    arm = vandra_model("puma560");
    ready = [0, %pi/2, -%pi/2, 0, 0, 0];   // the start and end of the torque demo's move
    reach = [%pi/3, %pi/6, -%pi/3, %pi/4, %pi/3, -%pi/6];
    s = linspace(0, 1, 101)';
    Q = ones(s) * ready + (10 * s.^3 - 15 * s.^4 + 6 * s.^5) * (reach - ready);
    T = vandra_fkine(arm, Q);
    path = T(1:3, 4:4:$)';   // the tool's position at every sample, one row each

    f = scf();
    f.figure_name = "Zerlane and Vandra: the six-axis arm at the start and end of its move";
    f.background = color("white");
    f.axes_size = [1100 560];
    titles = ["Start: the ready pose", "End: the reach pose"];
    poses = list(ready, reach);
    for k = 1:2
        subplot(1, 2, k);
        a = gca();
        vandra_plot(arm, poses(k), axes=a);
        xpoly(path(:, 1), path(:, 2));   // a polyline keeps the arm's view and bounds
        e = gce();
        e.data = path;
        e.foreground = color("purple");
        e.thickness = 2;
        a.title.text = "PUMA 560. " + titles(k) + "; purple: the tool''s path";
    end
endfunction

zrl_demo_arm_poses();
clear zrl_demo_arm_poses;
