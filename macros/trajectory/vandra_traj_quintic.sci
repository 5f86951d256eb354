// Joint trajectory of one quintic per joint from q0 to q1 over the times t, meeting the
// velocities qd0, qd1 and accelerations qdd0, qdd1 at the ends (default: at rest). Q, QD, QDD:
// N x n, one row per time. See the help page vandra_traj_quintic.
function [Q, QD, QDD] = vandra_traj_quintic(q0, q1, t, qd0, qd1, qdd0, qdd1)
    vdr_given__ = who("local");
    vdr_given__ = vdr_given__(exists(vdr_given__, "l") == 1);
    fname = "vandra_traj_quintic";
    options = ["qd0", "qd1", "qdd0", "qdd1"];
    vdr_traj_options(fname, vdr_given__, ["q0", "q1", "t", options], options, 3);
    for name = options
        if ~exists(name, "l") then
            execstr(name + " = [];");
        end
    end
    [q0, q1, n] = vdr_traj_joints(fname, q0, q1);
    V = vdr_traj_end_rates(fname, ["qd0", "qd1"], qd0, qd1, n);
    A = vdr_traj_end_rates(fname, ["qdd0", "qdd1"], qdd0, qdd1, n);
    [t, span] = vdr_traj_times_of(fname, t);
    [lhs, rhs] = argn();
    try
        plan = vdr_traj_quintic([q0; q1], span, V, A);
        select lhs
        case 1 then
            Q = vdr_traj_sample(plan, t);
        case 2 then
            [Q, QD] = vdr_traj_sample(plan, t);
        else
            [Q, QD, QDD] = vdr_traj_sample(plan, t);
        end
    catch
        vdr_traj_raise(fname, []);
    end
endfunction
