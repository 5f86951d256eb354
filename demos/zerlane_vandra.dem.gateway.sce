// The demos of Zerlane and Vandra in Scilab's demo browser (demo_gui()): each draws a figure; the
// arm under PD control and the tool on a circle simulate Xcos diagrams.
function subdemolist = zrl_demo_gateway()
    demopath = get_absolute_file_path("zerlane_vandra.dem.gateway.sce");
    subdemolist = [
        "Joint torques of a six-axis arm", "joint_torques.dem.sce"
        "An arm read from a URDF file, with a payload", "urdf_arm.dem.sce"
        "Angles recovered across gimbal lock", "gimbal_lock.dem.sce"
        "Joint and Cartesian trajectories", "trajectories.dem.sce"
        "Inverse kinematics along a path of poses", "ik_path.dem.sce"
        "The eight closed-form solutions of one pose", "ik_analytic.dem.sce"
        "A straight line of the tool: its joints and torques", "ik_line.dem.sce"
        "Six-axis arm under PD control in Xcos", "arm_control.dem.sce"
        "The tool on a circle in Xcos (VANDRA_IKINE)", "ik_circle.dem.sce"
        "Identification of a six-axis arm", "identification.dem.sce"
    ];
    subdemolist(:, 2) = demopath + subdemolist(:, 2);
endfunction

subdemolist = zrl_demo_gateway();
clear zrl_demo_gateway;
