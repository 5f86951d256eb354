// Inverse dynamics with vandra: the joint torques of a six-axis arm moving between two poses
// along a smooth (quintic) trajectory, vandra_traj_quintic. Run with the add-on loaded:
//   exec("<build>/loader.sce", -1); exec("<demos>/dynamics_demo.sce", -1);

arm = vandra_model("puma560");
ready = [0, %pi/2, -%pi/2, 0, 0, 0];      // upper arm up, forearm forward
reach = [%pi/3, %pi/6, -%pi/3, %pi/4, %pi/3, -%pi/6];
t = 0:0.25:2;
[q, qd, qdd] = vandra_traj_quintic(ready, reach, t');   // rest to rest, one row per time
tau = vandra(arm, q, qd, qdd);             // one row per sample, one column per joint
tau(abs(tau) < 5e-4) = 0;                  // print rounding noise as 0.000, not -0.000

mprintf("\nSix-axis arm, quintic move of 2 s from the ready pose: joint torques [N m]\n");
mprintf("%6s%10s%10s%10s%10s%10s%10s\n", "t [s]", "joint 1", "joint 2", "joint 3", ..
    "joint 4", "joint 5", "joint 6");
for j = 1:size(t, "*")
    mprintf("%6.2f%10.3f%10.3f%10.3f%10.3f%10.3f%10.3f\n", t(j), tau(j, :));
end

clear arm ready reach t q qd qdd tau j
