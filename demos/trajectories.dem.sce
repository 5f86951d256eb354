// Trajectories: one joint moved by 1 rad as a quintic, a trapezoid of velocity and a move of
// limited jerk (vandra_traj_quintic, vandra_traj_trapezoid), their positions, velocities and
// accelerations; two joints through via points, with blends and stopping on each
// (vandra_traj_via); a straight-line tool motion with its orientation turning about one axis
// (vandra_traj_cartesian). Runs with the toolbox loaded.

function zrl_demo_trajectories()
    // ---- One joint, three profiles under the same limits ----------------------------------
    vmax = 1.2;   // rad/s
    amax = 3;     // rad/s^2
    jmax = 20;    // rad/s^3
    [Qt, QDt, QDDt, tt] = vandra_traj_trapezoid(0, 1, vmax, amax, dt=0.002);
    [Qs, QDs, QDDs, ts] = vandra_traj_trapezoid(0, 1, vmax, amax, jmax=jmax, dt=0.002);
    tq = linspace(0, ts($), 401)';   // a quintic of the S-curve's duration
    [Qq, QDq, QDDq] = vandra_traj_quintic(0, 1, tq);
    names = ["trapezoid (" + msprintf("%.3f s", tt($)) + ")", ..
             "7 phases, jmax " + string(jmax) + " (" + msprintf("%.3f s", ts($)) + ")", ..
             "quintic (" + msprintf("%.3f s", tq($)) + ")"];
    f = scf();
    f.figure_name = "Zerlane and Vandra: joint profiles";
    f.axes_size = [900 760];
    f.background = color("white");
    drawlater();
    rows = list(list(Qt, Qs, Qq, "position [rad]"), list(QDt, QDs, QDq, "velocity [rad/s]"), ..
        list(QDDt, QDDs, QDDq, "acceleration [rad/s^2]"));
    for k = 1:3
        subplot(3, 1, k);
        r = rows(k);
        plot(tt, r(1), "b-", ts, r(2), "r-", tq, r(3), "g-");
        e = gce();
        e.children.thickness = 2;
        if k == 1 then
            xtitle(msprintf("One joint moved by 1 rad under vmax = %g rad/s, amax = %g rad/s^2", ..
                vmax, amax), "", r(4));
            legend(names, "in_lower_right");
        else
            xtitle("", "time [s]", r(4));
        end
        xgrid(color("gray"));
    end
    drawnow();

    // ---- Two joints through via points, and a tool's straight line ------------------------
    Qvia = [0 0; 1.2 0.3; 1.4 1.2; 0.4 1.4; 0.2 0.6];
    [Qb, QDb, QDDb, tb] = vandra_traj_via(Qvia, [1 0.8], [2 2]);
    [Qp, QDp, QDDp, tp] = vandra_traj_via(Qvia, [1 0.8], [2 2], blend=%f);
    g = scf();
    g.figure_name = "Zerlane and Vandra: via points and a straight-line tool motion";
    g.axes_size = [1000 480];
    g.background = color("white");
    drawlater();
    subplot(1, 2, 1);
    plot(Qp(:, 1), Qp(:, 2), "k--", Qb(:, 1), Qb(:, 2), "b-", Qvia(:, 1), Qvia(:, 2), "ro");
    e = gce();
    e.children(2).thickness = 2;
    xtitle("Two joints through five via points", "joint 1 [rad]", "joint 2 [rad]");
    legend(["stopping on each (" + msprintf("%.2f s", tp($)) + ")", ..
            "parabolic blends (" + msprintf("%.2f s", tb($)) + ")", "via points"], "in_lower_right");
    a = gca();
    a.isoview = "on";
    a.data_bounds = [-0.1 -0.1; 1.5 1.5];
    xgrid(color("gray"));

    R0 = [1 0 0; 0 1 0; 0 0 1];
    c = cos(2 * %pi / 3);
    s = sin(2 * %pi / 3);
    R1 = [c -s 0; s c 0; 0 0 1] * [1 0 0; 0 0 -1; 0 1 0];   // turned about a fixed axis
    T0 = [R0, [0.6; -0.3; 0.2]; 0 0 0 1];
    T1 = [R1, [0.2; 0.5; 0.7]; 0 0 0 1];
    [T, V] = vandra_traj_cartesian(T0, T1, linspace(0, 2, 101)');
    subplot(1, 2, 2);
    p = T(1:3, 4:4:$);
    param3d(p(1, :), p(2, :), p(3, :));
    e = gce();
    e.thickness = 2;
    e.foreground = color("black");
    colors = ["red", "green", "blue"];
    for j = 1:10:101   // the tool's frame at every tenth sample
        o = T(1:3, 4 * j);
        for axis = 1:3
            d = 0.12 * T(1:3, 4 * j - 4 + axis);
            xsegs([o(1); o(1) + d(1)], [o(2); o(2) + d(2)], [o(3); o(3) + d(3)]);
            e = gce();
            e.segs_color = color(colors(axis));
            e.thickness = 2;
        end
    end
    a = gca();
    a.isoview = "on";
    a.rotation_angles = [70 20];
    a.data_bounds = [0 -0.4 0; 0.8 0.6 0.9];
    a.box = "back_half";
    xtitle("Straight line, orientation turned about one axis (tool x, y, z)", "x [m]", "y [m]", ..
        "z [m]");
    drawnow();
endfunction

zrl_demo_trajectories();
clear zrl_demo_trajectories;
