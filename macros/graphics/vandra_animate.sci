// [h, shown] = vandra_animate(robot, Q, dt=..., loop=..., movie=..., frames=..., shadow=...,
//                             color=..., axes=..., scale=...)
// Plays the rows of Q (one joint vector per row) as the arm of vandra_plot moving, one row every
// dt seconds (default 0.05) of the wall clock: rows whose time has passed while a frame was
// drawn are skipped, so the animation never falls behind; the last row is always drawn. loop:
// %f (default, play once), %t (again and again until the window is closed) or the number of
// plays. movie="file.gif" writes the frames of the first play to an animated GIF (repeating
// when the animation loops), movie="name.png" to numbered PNG files name_0001.png, ...: then
// every row is drawn (at most 50 per second of motion, the last one always), whatever the
// drawing takes. The other options are those of vandra_plot. h is the arm's Compound, shown the
// rows drawn in the last play.
function [h, shown] = vandra_animate(robot, Q, v3__, v4__, v5__, v6__, v7__, v8__, v9__, v10__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    plot__ = ["frames", "shadow", "color", "axes", "scale"];
    vdr_named("vandra_animate", given__, ["robot", "Q", "dt", "loop", "movie", plot__], ..
        "vandra_animate(robot, Q, dt=0.02)");
    vdr_graphics_mode("vandra_animate");
    if ~exists("robot", "local") | ~exists("Q", "local") then
        error("vandra_animate: the robot and the joint path are needed, as in " + ..
            "vandra_animate(vandra_model(""planar2""), [0 0; 0.1 0.2; 0.2 0.4])");
    end
    options__ = struct();
    for name__ = plot__
        if exists(name__, "local") then
            execstr("options__(name__) = " + name__ + ";");
        end
    end
    clear color;  // the option, not the function
    options__ = vdr_plot_options("vandra_animate", options__);
    if ~exists("dt", "local") then dt = 0.05; end
    if ~exists("loop", "local") then loop = %f; end
    if ~exists("movie", "local") then movie = ""; end
    [dt, plays, movie] = vdr_animate_options(dt, loop, movie);

    m = vdr_arm_model("vandra_animate", robot);
    Q = vdr_arm_path("vandra_animate", m, Q);
    if movie.kind <> "" then
        vdr_movie_check(movie);
    end
    h = vdr_arm_show("vandra_animate", m, Q(1, :), options__);
    o = h.user_data.options;
    m = vdr_arm_sized(m, o.scale);
    f = h.parent.parent;
    shown = [];
    play = 0;
    while play < plays & is_handle_valid(h)
        play = play + 1;
        if movie.kind <> "" & play == 1 then
            shown = vdr_animate_movie(h, f, m, Q, dt, o, movie, plays > 1);
        else
            shown = vdr_animate_play(h, f, m, Q, dt, o);
        end
    end
endfunction
