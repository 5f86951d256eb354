// Joint trajectory of trapezoidal velocity (triangular where vmax is not reached) from q0 to
// q1, time-optimal under vmax and amax, the joints synchronised to the slowest (sync = %t) or
// each at its own shortest time; a given duration; seven phases of limited jerk with jmax. Q,
// QD, QDD: N x n at the times t = 0, dt, 2 dt, ..., the end. See the help page
// vandra_traj_trapezoid.
function [Q, QD, QDD, t] = vandra_traj_trapezoid(q0, q1, vmax, amax, dt, sync, duration, jmax)
    vdr_given__ = who("local");
    vdr_given__ = vdr_given__(exists(vdr_given__, "l") == 1);
    fname = "vandra_traj_trapezoid";
    options = ["dt", "sync", "duration", "jmax"];
    vdr_traj_options(fname, vdr_given__, ["q0", "q1", "vmax", "amax", options], ..
        options, 4);
    if ~exists("dt", "l") then
        dt = 0.01;
    end
    if ~exists("sync", "l") then
        sync = %t;
    end
    if ~exists("duration", "l") then
        duration = [];
    end
    if ~exists("jmax", "l") then
        jmax = [];
    end
    for name = ["q0", "q1", "vmax", "amax", "dt", "duration", "jmax"]
        execstr("vdr_traj_real(fname, name, " + name + ");");
    end
    sync = vdr_traj_flag(fname, "sync", sync);
    [lhs, rhs] = argn();
    try
        plan = vdr_traj_trapezoid(q0, q1, vmax, amax, jmax, duration, sync);
        t = vdr_traj_times(plan(4, 1), dt);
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
