// fig = vandra_teach(robot, q0, callback=..., frames=..., shadow=..., color=..., scale=...)
// q = vandra_teach(robot, q0, wait=%t, ...)
// A window with the arm of vandra_plot and one slider per joint, across the joint's limits
// (rob.links(k).qlim) or, without them, +-pi (revolute) or a stroke from the link lengths
// (prismatic); beside each slider its value, and below the tool pose (position and roll,
// pitch, yaw), all redrawn as a slider moves. q0: the start (default: 0 where that is in the
// range, else the middle of the range). It returns the window's Figure handle at once, the
// window left open; fig.user_data.q is the current joint vector, and callback, a function,
// is called as callback(q) after every move. With wait=%t it returns the joint vector when the
// window is closed.
function result = vandra_teach(robot, q0, v3__, v4__, v5__, v6__, v7__, v8__, v9__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    plot__ = ["frames", "shadow", "color", "scale"];
    vdr_named("vandra_teach", given__, ["robot", "q0", "wait", "callback", plot__], ..
        "vandra_teach(robot, q0, wait=%t)");
    vdr_graphics_mode("vandra_teach");
    if ~exists("robot", "local") then
        error("vandra_teach: the robot is needed, as in vandra_teach(vandra_model(""puma560""))");
    end
    options__ = struct();
    for name__ = plot__
        if exists(name__, "local") then
            execstr("options__(name__) = " + name__ + ";");
        end
    end
    clear color;  // the option, not the function
    options__ = vdr_plot_options("vandra_teach", options__);
    if ~exists("wait", "local") then wait = %f; end
    if type(wait) <> 4 | size(wait, "*") <> 1 then
        error("vandra_teach: wait must be %t or %f; got " + vdr_describe(wait));
    end
    if ~exists("callback", "local") then callback = []; end
    if callback <> [] & type(callback) <> 13 then
        error("vandra_teach: callback must be a function, called as callback(q); got " + ..
            vdr_describe(callback));
    end

    m = vdr_arm_model("vandra_teach", robot);
    if ~exists("q0", "local") then
        q0 = vdr_teach_home(m);
    end
    q0 = vdr_arm_joints("vandra_teach", "q0", m, q0);
    m.range = vdr_teach_ranges(m, q0);
    f = vdr_teach_window(m, q0, options__, callback);
    result = f;
    if wait then
        result = vdr_teach_wait(f, q0);
    end
endfunction
