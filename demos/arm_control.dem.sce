// Xcos: the six-axis arm under PD control with gravity compensation, from rest in its ready pose
// to a target pose in 4 s. The diagram (arm_control.zcos, made by arm_control_diagram.sce) feeds
// VANDRA_FD, the arm's forward dynamics, with the controller's torques and integrates its joint
// accelerations twice; VANDRA_ID gives the gravity torques that the controller compensates. The
// arm's Coulomb friction is taken out, since its jumps at every reversal of a joint would make
// the loop non-smooth for the solver (see the diagram's context). In the desktop the diagram
// opens in Xcos; the simulation shows the scope of the joint angles and torques. Runs with the
// toolbox loaded.

function zrl_demo_arm_control(here)
    loadXcosLibs();
    loadScicos();
    file = here + "arm_control.zcos";
    imported = %f;
    if isfile(file) then   // reading it needs Xcos's Java side
        imported = execstr("imported = importXcosDiagram(file);", "errcatch") == 0 & imported;
    end
    if imported then
        if getscilabmode() == "STD" then
            xcos(file);   // the diagram, to look at, change and run again
        end
    else
        exec(here + "arm_control_diagram.sce", -1);   // without the saved file: the same, by script
        scs_m = zrl_arm_control_diagram();
    end
    if getscilabmode() == "NWNI" then   // no graphics: the simulation alone
        scicos_simulate(scs_m, list(), "nw");
        return
    end
    before = winsid();
    scicos_simulate(scs_m, list());   // the scope draws in a window of its own
    for id = setdiff(winsid(), before)
        zrl_label_scope(findobj("figure_id", id));
    end
endfunction

// Titles for the scope's window and its two plots, joint angles above and torques below, a grid
// and the joints' names (the scope draws joint k in color k).
function zrl_label_scope(f)
    f.figure_name = "Zerlane and Vandra: six-axis arm under PD control";
    for a = f.children'
        if a.type <> "Axes" then
            continue
        end
        curves = [];
        for k = 1:6
            curves = [curves, a.children(a.children.foreground == k)];
        end
        if size(curves, "*") == 6 then
            legend(curves, "joint " + string(1:6), "out_upper_right");
        end
        a.grid = color("gray") * [1 1];
        a.x_label.text = "time [s]";
        if a.data_bounds(2, 2) < 10 then
            a.title.text = "Joint angles, from the ready pose to the target pose";
            a.y_label.text = "joint angle [rad]";
        else
            a.title.text = "Joint torques of the PD controller with gravity compensation";
            a.y_label.text = "joint torque [N m]";
        end
    end
endfunction

zrl_demo_arm_control(get_absolute_file_path("arm_control.dem.sce"));
clear zrl_demo_arm_control zrl_label_scope;
