// Forward and inverse kinematics: the tool pose of a six-axis arm at a joint vector, the joints
// that bring the tool back to that pose from the ready pose (vandra_ikine, within the joint
// limits), and the eight closed-form solutions of the pose (vandra_ikine_analytic). Run with the
// add-on loaded:
//   exec("<build>/loader.sce", -1); exec("<demos>/kinematics_demo.sce", -1);

arm = vandra_model("puma560");
ready = [0, %pi/2, -%pi/2, 0, 0, 0];
reach = [%pi/3, %pi/6, -%pi/3, %pi/4, %pi/3, -%pi/6];
T = vandra_fkine(arm, reach);
mprintf("\nSix-axis arm: the tool at x = %.4f, y = %.4f, z = %.4f m for the joints\n", T(1:3, 4)');
mprintf("  q      =" + strcat(emptystr(1, 6) + "%9.4f") + "\n", reach);
[q, ok, err] = vandra_ikine(arm, T, q0=ready);
mprintf("vandra_ikine from the ready pose: reached %s, pose error %.1e (m + rad)\n", ..
    string(ok), err);
mprintf("  q      =" + strcat(emptystr(1, 6) + "%9.4f") + "\n", q);
[Q8, valid] = vandra_ikine_analytic(arm, T, "all");
mprintf("vandra_ikine_analytic: %d of the 8 closed-form solutions within the joint limits\n", ..
    sum(valid));
for s = find(valid)
    mprintf("  q(%d)   =" + strcat(emptystr(1, 6) + "%9.4f") + "\n", s, Q8(s, :));
end
[gap, same] = min(max(abs(Q8 - ones(8, 1) * q), "c"));
mprintf("vandra_ikine''s joints are solution %d (to %.0e rad): the same pose in the posture its\n", ..
    same, gap);
mprintf("  search from q0 reached; a q0 near the posture wanted, or vandra_ikine_analytic(arm, T,\n");
mprintf("  qref), gives another\n");

clear arm ready reach T q ok err Q8 valid s gap same
