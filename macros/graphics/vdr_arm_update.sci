// Internal to vandra_graphicslib. Moves the arm drawn by vdr_arm_draw (its Compound h) to pose,
// with the options o: only the data, colours and visibility of its entities change, none is
// added or removed.
function vdr_arm_update(h, m, pose, o)
    c = h.children;
    tags = c.tag;
    V = pose.vertices;
    set(c(tags == "links"), "data", V, "foreground", o.colours.links);
    V(:, 3) = m.floor + 1e-3 * m.reach;  // just above the floor, which the axes' box draws
    set(c(tags == "shadow"), "data", V, "foreground", o.colours.shadow, "visible", ..
        vdr_on(o.shadow));
    set(c(tags == "floor"), "color_mode", -o.colours.floor, "hiddencolor", -1);
    shades = o.colours.shades;
    vdr_arm_mesh(c(tags == "joints"), m.revolute_mesh, pose.revolute, o.colours.joints, shades);
    vdr_arm_mesh(c(tags == "slides"), m.slide_mesh, pose.slide, o.colours.slides, shades);
    vdr_arm_mesh(c(tags == "pedestal"), m.pedestal_mesh, m.base, o.colours.pedestal, shades);
    set(c(tags == "tool"), "data", vdr_arm_axes(pose.tool, m.axis_length), "segs_color", ..
        o.colours.axes);
    e = c(tags == "frames");
    if o.frames then
        set(e, "data", vdr_arm_axes(pose.F, m.frame_length), "segs_color", ..
            ones(1, m.n + 1) .*. o.colours.axes);
    end
    e.visible = vdr_on(o.frames);
endfunction

// The surface e moved to the frames F, each facet in the shade of the ramp that starts at
// colour number `first` which the light gives it: a fixed light from above, behind the
// viewer of the default view and to the left.
function vdr_arm_mesh(e, mesh, F, first, shades)
    if e == [] then
        return
    end
    [X, Y, Z, N] = vdr_mesh_place(mesh, F);
    lit = max(0, [0.2057378, -0.6172134, 0.7715167] * N);
    C = first + round((shades - 1) * lit);
    set(e, "data", tlist(["3d", "x", "y", "z", "color"], X, Y, Z, C), "color_flag", 2, ..
        "color_mode", -first, "hiddencolor", -1);
endfunction

// The x, y and z axes of the frames side by side in F (4 x 4K), each of the given length, as
// the 6K x 3 segment ends of a Segs entity (x, y, z of frame 1 first).
function ends = vdr_arm_axes(F, len)
    count = size(F, 2) / 4;
    ends = zeros(6 * count, 3);
    for j = 1:count
        T = F(:, 4 * j - 3:4 * j);
        p = T(1:3, 4)';
        tips = ones(3, 1) * p + len * T(1:3, 1:3)';
        ends(6 * j - 5:6 * j, :) = [p; tips(1, :); p; tips(2, :); p; tips(3, :)];
    end
endfunction

function text = vdr_on(flag)
    text = "off";
    if flag then
        text = "on";
    end
endfunction
