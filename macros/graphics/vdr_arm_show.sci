// Internal to vandra_graphicslib. What vandra_plot does, for it and for the other drawing
// functions (messages start with caller): the arm m (vdr_arm_model) at q with the options given
// (a struct of those given, checked by vdr_plot_options). Where the target axes (given.axes, or
// else the current figure's current axes) show this arm already, it is moved in place and keeps
// the options not given; else it is drawn into given.axes, or into the current axes when they
// hold nothing yet, or into a new figure. Everything is
// checked before anything is drawn, and a drawing that fails is taken away again.
function h = vdr_arm_show(caller, m, q, given)
    q = vdr_arm_joints(caller, "q", m, q);
    target = [];
    h = [];
    if isfield(given, "axes") then
        target = given.axes;
        given.axes = null();
        h = vdr_arm_find(target, m.key);
    elseif winsid() <> [] then
        h = vdr_arm_find(gca(), m.key);
        // Axes that hold nothing yet (a figure just made by scf, or cleared by clf) are where
        // the user means the arm to go: a new figure would leave them empty beside it.
        if h == [] & gca().children == [] then
            target = gca();
        end
    end

    if h <> [] then
        o = vdr_arm_merge(h.user_data.options, given);
        m = vdr_arm_sized(m, o.scale);
        pose = vdr_arm_pose(m, q);
        if isfield(given, "color") then
            sca(h.parent);
            o.colours = vdr_arm_colours(caller, o.color);
        end
        vdr_arm_update(h, m, pose, o);
        h.user_data = struct("key", m.key, "options", o);
        return
    end

    o = vdr_arm_merge(struct("frames", %f, "shadow", %t, "color", [], "scale", 1), given);
    m = vdr_arm_sized(m, o.scale);
    pose = vdr_arm_pose(m, q);
    made = [];
    if target == [] then
        made = vdr_arm_figure(m);
        target = made.children(1);
    end
    try
        sca(target);
        o.colours = vdr_arm_colours(caller, o.color);
        fresh = target.children == [];
        view = list(target.rotation_angles, target.data_bounds, target.isoview);
        h = vdr_arm_draw(target, m, pose, o);
        if fresh then
            vdr_arm_view(target, m);
        else  // the axes' own view, widened to hold the arm too
            target.rotation_angles = view(1);
            target.isoview = view(3);
            bounds = view(2);
            target.data_bounds = [min(bounds(1, :), m.bounds(1, :))
                                  max(bounds(2, :), m.bounds(2, :))];
        end
    catch
        message = lasterror();
        if made <> [] then
            delete(made);
        end
        error(message);
    end
endfunction

// The options `stored`, with those `given` replacing them.
function o = vdr_arm_merge(o, given)
    for name = fieldnames(given)'
        o(name) = given(name);
    end
endfunction

// The arm drawn by vandra_plot in the axes a with that key, or [].
function h = vdr_arm_find(a, key)
    h = [];
    c = a.children;
    for k = 1:size(c, "*")
        if c(k).type == "Compound" & c(k).tag == "vandra_arm" then
            u = c(k).user_data;
            if isstruct(u) then
                if u.key == key then
                    h = c(k);
                    return
                end
            end
        end
    end
endfunction

// Axes of the arm's own: an isometric view of equal scales in m, the box around the arm's
// reach down to the floor, a grid, the axes labelled and the arm's name as the title.
function vdr_arm_view(a, m)
    a.rotation_angles = [54.74, -45];  // from +x, -y and above: x towards the viewer, y right
    a.isoview = "on";
    a.cube_scaling = "off";
    a.data_bounds = m.bounds;
    a.tight_limits = "on";
    a.box = "back_half";
    a.grid = color("gray85") * [1 1 1];
    a.hidden_axis_color = color("gray70");
    a.x_label.text = "x [m]";
    a.y_label.text = "y [m]";
    a.z_label.text = "z [m]";
    a.title.text = vdr_arm_title(m);
    a.title.font_size = 3;
    a.margins = [0.1, 0.1, 0.08, 0.06];  // left, right, top, bottom: room for the labels
endfunction
