// Orientation conversions: roll-pitch-yaw angles in degrees to 4x4 transforms and back.
// The last sample is at gimbal lock (pitch 90): only yaw - roll is defined there, so the roll
// comes back as 0 and the yaw takes the whole turn.
rpy = [0 0 0; 30 0 0; 10 20 30; -45 60 120; 30 90 10];
T = zrl_c_rpy2tr(rpy, "deg");           // 4 x 4N: the transforms side by side
back = zrl_c_tr2rpy(T, "deg");          // N x 3: one row of angles per transform
shown = T;
shown(abs(shown) < 1e-12) = 0;          // print rounding noise and negative zeros as 0
back(abs(back) < 1e-9) = 0;

mprintf("Roll-pitch-yaw angles (degrees) to transforms: zrl_c_rpy2tr(rpy, ""deg"")\n");
for k = 1:size(rpy, 1)
    mprintf("\nroll %g, pitch %g, yaw %g\n", rpy(k, 1), rpy(k, 2), rpy(k, 3));
    mprintf("  %9.5f %9.5f %9.5f %9.5f\n", shown(:, 4 * k - 3 : 4 * k));
end

mprintf("\nAnd back: zrl_c_tr2rpy(T, ""deg"")\n");
mprintf("        given (roll pitch yaw)  |  extracted (roll pitch yaw)\n");
for k = 1:size(rpy, 1)
    mprintf("  %8.3f %8.3f %8.3f  |  %8.3f %8.3f %8.3f\n", rpy(k, 1), rpy(k, 2), rpy(k, 3), ..
        back(k, 1), back(k, 2), back(k, 3));
end
clear rpy T shown back k;
