// An arm read from a URDF file: the toolbox's example six-axis arm (examples/ur5.urdf) is
// loaded with vandra_urdf and moves along a rest-to-rest quintic path in 2 s, empty and then
// carrying a 3 kg part in its gripper (vandra_payload); the figure shows the joint angles and
// the joint torques that vandra computes for both. Runs with the toolbox loaded.

function zrl_demo_urdf_arm()
    [arm, joints] = vandra_urdf(vandra_examples("ur5.urdf"));
    // A 3 kg part 8 cm beyond the flange, a cylinder of radius 4 cm and length 12 cm.
    part_inertia = 3 * [(3 * 0.04^2 + 0.12^2) / 12, (3 * 0.04^2 + 0.12^2) / 12, 0.04^2 / 2];
    loaded = vandra_payload(arm, 3, [0 0 0.08], part_inertia);

    duration = 2;
    t = linspace(0, duration, 201)';
    start = [-%pi/6, -2 * %pi/3, 2 * %pi/3, -%pi/3, -%pi/2, 0];
    goal = [%pi/2, -%pi/3, %pi/4, -%pi/2, -%pi/4, %pi/4];
    s = t / duration;
    span = goal - start;
    q = ones(s) * start + (10 * s.^3 - 15 * s.^4 + 6 * s.^5) * span;
    qd = (30 * s.^2 - 60 * s.^3 + 30 * s.^4) / duration * span;
    qdd = (60 * s - 180 * s.^2 + 120 * s.^3) / duration^2 * span;

    tau = vandra(arm, q, qd, qdd);
    tau_loaded = vandra(loaded, q, qd, qdd);

    names = strsubst(joints', "_joint", "");
    f = scf();
    f.figure_name = "Zerlane and Vandra: joint torques of an arm read from a URDF file";
    f.axes_size = [900 760];
    f.background = color("white");
    drawlater();
    subplot(3, 1, 1);
    plot(t, q * 180 / %pi);
    xtitle("ur5.urdf read by vandra_urdf: quintic move in 2 s", "time [s]", "joint angle [deg]");
    legend(names, "out_upper_right");
    xgrid(color("gray"));
    subplot(3, 1, 2);
    plot(t, tau);
    xtitle("Joint torques from vandra, empty", "time [s]", "joint torque [N m]");
    legend(names, "out_upper_right");
    xgrid(color("gray"));
    subplot(3, 1, 3);
    plot(t, tau_loaded - tau);
    xtitle("What a 3 kg part in the gripper adds (vandra_payload)", "time [s]", ..
        "joint torque [N m]");
    legend(names, "out_upper_right");
    xgrid(color("gray"));
    drawnow();

    // The arm itself, where the toolbox draws arms.
    if exists("vandra_plot") then
        scf();
        vandra_plot(arm, q(1, :));
    end
endfunction

zrl_demo_urdf_arm();
clear zrl_demo_urdf_arm;
