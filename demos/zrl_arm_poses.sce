// The arm of a demo drawn with its tool's path (vandra_plot, vandra_fkine with the arm's base and
// tool). zrl_arm_poses(arm, Q, heading) draws the rows Q(1, :) and Q($, :) of the joint path Q
// side by side, each with the tool positions of every row, in a figure of its own headed by
// `heading`, and returns the figure. zrl_arm_on_path(arm, Q, shown, ghosts, a) draws into the
// axes a the arm at the row `shown` of Q, the line through its frames' origins at the rows
// `ghosts` (grey) and the tool's path (blue); with zoom=%t, the axes' box shrunk to what it
// shows, down to the floor, instead of the arm's whole reach.
function f = zrl_arm_poses(arm, Q, heading)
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
        zrl_arm_on_path(arm, Q, rows(k), [], a);
        a.title.text = [heading; titles(k) + " of the move (blue: the tool''s path)"];
        a.margins(3) = 0.14;   // room for the title's two lines
    end
    drawnow();
endfunction

function zrl_arm_on_path(arm, Q, shown, ghosts, a, zoom)
    h = vandra_plot(arm, Q(shown, :), axes=a);
    points = h.children(h.children.tag == "links").data;
    base = vandra_get(arm, "base");
    for k = ghosts(:)'
        frames = vandra_fkine(arm, Q(k, :), "all");
        ghost = [base(1:3, 4), frames(1:3, 4:4:$)]';
        zrl_polyline(ghost, color(150, 150, 150), 1);
        points = [points; ghost];
    end
    T = vandra_fkine(arm, Q);
    path = T(1:3, 4:4:$)';
    zrl_polyline(path, color(0, 115, 189), 3);
    e = gce();
    e.tag = "tool_path";
    if exists("zoom", "local") then
        if zoom then
            points = [points; path];
            margin = 0.15 * max(max(points, "r") - min(points, "r"));
            low = min(points, "r") - margin;
            high = max(points, "r") + margin;
            low(3) = a.data_bounds(1, 3);  // down to the floor, where the pedestal stands
            a.data_bounds = [low; high];
        end
    end
endfunction

// A polyline through the rows of the N×3 points, added to the current axes without changing
// their view or bounds (param3d would reset both).
function zrl_polyline(points, colour, thickness)
    xpoly(points(:, 1), points(:, 2));
    e = gce();
    e.data = points;
    e.foreground = colour;
    e.thickness = thickness;
endfunction
