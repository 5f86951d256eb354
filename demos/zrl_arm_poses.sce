// The arm of a demo at the start and at the end of its move, side by side (vandra_plot), each
// with the path of its tool along the whole move: zrl_arm_poses(arm, Q, heading) draws the rows
// Q(1, :) and Q($, :) of the joint path Q and the tool positions of every row (vandra_fkine, with
// the arm's base and tool) in a figure of its own, headed by `heading`; returns the figure.
function f = zrl_arm_poses(arm, Q, heading)
    T = vandra_fkine(arm, Q);
    path = T(1:3, 4:4:$)';   // the tool's position at every sample, one row each
    f = scf();
    f.figure_name = "Zerlane and Vandra: " + heading + ", at the start and end of its move";
    f.background = color("white");
    f.axes_size = [1100 560];
    drawlater();
    titles = ["Start", "End"];
    rows = [1, size(Q, 1)];
    for k = 1:2
        subplot(1, 2, k);
        a = gca();
        vandra_plot(arm, Q(rows(k), :), axes=a);
        xpoly(path(:, 1), path(:, 2));   // a polyline keeps the arm's view and bounds
        e = gce();
        e.data = path;
        e.foreground = color("purple");
        e.thickness = 2;
        a.title.text = [heading; titles(k) + " of the move (purple: the tool''s path)"];
        a.margins(3) = 0.14;   // room for the title's two lines
    end
    drawnow();
endfunction
