// The demos of Zerlane and Vandra in Scilab's demo browser (demo_gui()): each draws a figure; the
// arm under PD control simulates an Xcos diagram.
function subdemolist = zrl_demo_gateway()
    demopath = get_absolute_file_path("zerlane_vandra.dem.gateway.sce");
    subdemolist = [
        "Joint torques of a six-axis arm", "joint_torques.dem.sce"
        "An arm read from a URDF file, with a payload", "urdf_arm.dem.sce"
        "Angles recovered across gimbal lock", "gimbal_lock.dem.sce"
        "Joint and Cartesian trajectories", "trajectories.dem.sce"
        "Six-axis arm under PD control in Xcos", "arm_control.dem.sce"
        "Identification of a six-axis arm", "identification.dem.sce"
    ];
    subdemolist(:, 2) = demopath + subdemolist(:, 2);
endfunction

subdemolist = zrl_demo_gateway();
clear zrl_demo_gateway;
