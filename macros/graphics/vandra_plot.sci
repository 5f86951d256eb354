// h = vandra_plot(robot, q, frames=..., shadow=..., color=..., axes=..., scale=...)
// The arm of a robot description at the joint vector q in a 3-D figure, and its Compound
// handle h. A second call for the same arm (same name, number and kinds of joints and
// convention) on the same axes moves that arm in place; without axes= these are the current
// figure's current axes when they show the arm or hold nothing yet, else a new figure. Options left out keep the
// values of the arm being moved, or the defaults frames=%f, shadow=%t, the default colour and
// scale=1.
function h = vandra_plot(robot, q, v3__, v4__, v5__, v6__, v7__, v8__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    names__ = ["frames", "shadow", "color", "axes", "scale"];
    vdr_named("vandra_plot", given__, ["robot", "q", names__], ..
        "vandra_plot(robot, q, frames=%t)");
    vdr_graphics_mode("vandra_plot");
    if ~exists("robot", "local") | ~exists("q", "local") then
        error("vandra_plot: the robot and the joint vector are needed, as in " + ..
            "vandra_plot(vandra_model(""puma560""), zeros(1, 6))");
    end
    options__ = struct();
    for name__ = names__
        if exists(name__, "local") then
            execstr("options__(name__) = " + name__ + ";");
        end
    end
    clear color;  // the option, not the function
    options__ = vdr_plot_options("vandra_plot", options__);
    h = vdr_arm_show("vandra_plot", vdr_arm_model("vandra_plot", robot), q, options__);
endfunction
