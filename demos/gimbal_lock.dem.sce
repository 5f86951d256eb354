// Angles back from transforms across gimbal lock: the pitch of a roll-pitch-yaw rotation sweeps
// from 0 to 180 degrees while roll and yaw stay fixed. zrl_c_tr2rpy gives the pitch in
// [-90, 90] degrees, so past 90 it returns the equivalent angles (roll and yaw turned by 180
// degrees); at exactly 90 (gimbal lock) only yaw - roll is defined, and it returns roll 0 with
// yaw taking the whole turn. Every triple rebuilds the same rotation, as the lower plot shows.
// Runs with the toolbox loaded.

function zrl_demo_gimbal_lock()
    pitch = (0:2:180)';
    given = [30 * ones(pitch), pitch, -50 * ones(pitch)];   // roll, pitch, yaw in degrees
    T = zrl_c_rpy2tr(given, "deg");                          // 4 x 4N
    back = zrl_c_tr2rpy(T, "deg");                           // N x 3
    rebuilt = zrl_c_rpy2tr(back, "deg");
    difference = max(abs(matrix(rebuilt - T, 16, -1)), "r")';
    lock = find(pitch == 90);

    f = scf();
    f.figure_name = "Zerlane and Vandra: angles recovered across gimbal lock";
    f.axes_size = [900 700];
    f.background = color("white");
    drawlater();
    subplot(2, 1, 1);
    plot(pitch, given, "--");
    plot(pitch, back, "-o");
    e = gce();
    for k = 1:size(e.children, "*")
        e.children(k).mark_size = 3;
    end
    xtitle("zrl_c_tr2rpy(zrl_c_rpy2tr([30 pitch -50], ""deg""), ""deg"")", ..
        "pitch given [deg]", "angle [deg]");
    legend(["roll given", "pitch given", "yaw given", "roll recovered", "pitch recovered", ..
        "yaw recovered"], "out_upper_right");
    xstring(92, back(lock, 3), msprintf("gimbal lock at pitch 90: roll %g, yaw %g = yaw - roll", ..
        back(lock, 1), back(lock, 3)));
    // Why the recovered angles fold, in words on the figure.
    upper = gca();
    upper.data_bounds = [0, -400; 180, 200];   // room below the curves for the words
    upper.tight_limits = "on";
    xstring(3, -390, ["Why the curves fold at 90 deg: zrl_c_tr2rpy gives the pitch in [-90, 90]. A pitch p past 90";
        "and the angles (roll + 180, 180 - p, yaw + 180) describe the same rotation, so past 90 the pitch";
        "comes back as 180 - p, with roll and yaw turned by 180 deg (shown in (-180, 180]). At exactly 90";
        "(gimbal lock) roll and yaw turn about the same axis: only yaw - roll is defined, roll is set to 0."]);
    words = gce();
    words.font_size = 1;
    xgrid(color("gray"));
    subplot(2, 1, 2);
    plot(pitch, log10(max(difference, 1e-18)), "-o");
    a = gca();
    a.data_bounds(:, 2) = [-18; -14];
    xtitle("Rotation rebuilt from the recovered angles against the given one", ..
        "pitch given [deg]", "log10 of the largest difference");
    xgrid(color("gray"));
    drawnow();
endfunction

zrl_demo_gimbal_lock();
clear zrl_demo_gimbal_lock;
