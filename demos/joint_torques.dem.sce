// Inverse dynamics with vandra: a six-axis arm moves from its ready pose to a reach pose in 2 s
// along a rest-to-rest quintic path; the figure shows the joint angles and the joint torques
// that the motion, gravity and the drives need, one curve per joint. Runs with the toolbox loaded.

function zrl_demo_joint_torques()
    arm = vandra_model("puma560");

    duration = 2;
    t = linspace(0, duration, 201)';
    ready = [0, %pi/2, -%pi/2, 0, 0, 0];   // upper arm up, forearm forward
    reach = [%pi/3, %pi/6, -%pi/3, %pi/4, %pi/3, -%pi/6];
    // Rest to rest: zero velocity and acceleration at both ends, one row per sample.
    s = t / duration;
    span = reach - ready;
    q = ones(s) * ready + (10 * s.^3 - 15 * s.^4 + 6 * s.^5) * span;
    qd = (30 * s.^2 - 60 * s.^3 + 30 * s.^4) / duration * span;
    qdd = (60 * s - 180 * s.^2 + 120 * s.^3) / duration^2 * span;

    tau = vandra(arm, q, qd, qdd);   // one row per sample, one column per joint

    joints = "joint " + string(1:6);
    f = scf();
    f.figure_name = "Zerlane and Vandra: joint torques of a six-axis arm";
    f.axes_size = [900 700];
    f.background = color("white");
    drawlater();
    subplot(2, 1, 1);
    plot(t, q * 180 / %pi);
    xtitle("Six-axis arm, quintic move from the ready pose in 2 s", "time [s]", ..
        "joint angle [deg]");
    legend(joints, "out_upper_right");
    xgrid(color("gray"));
    subplot(2, 1, 2);
    plot(t, tau);
    xtitle("Joint torques from vandra (links, gravity, motor inertia and friction)", "time [s]", ..
        "joint torque [N m]");
    legend(joints, "out_upper_right");
    xgrid(color("gray"));
    drawnow();
endfunction

zrl_demo_joint_torques();
clear zrl_demo_joint_torques;
