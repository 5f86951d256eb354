// Joint trajectory through the rows of Qvia, every joint on one timing under vmax and amax:
// straight lines in joint space with parabolic blends at the via points (blend = %t) or
// stopping exactly on each (blend = %f). Q, QD, QDD: N x n at the times t = 0, dt, ..., the end.
// See the help page vandra_traj_via.
function [Q, QD, QDD, t] = vandra_traj_via(Qvia, vmax, amax, dt, blend)
    vdr_given__ = who("local");
    vdr_given__ = vdr_given__(exists(vdr_given__, "l") == 1);
    fname = "vandra_traj_via";
    options = ["dt", "blend"];
    vdr_traj_options(fname, vdr_given__, ["Qvia", "vmax", "amax", options], ..
        options, 3);
    if ~exists("dt", "l") then
        dt = 0.01;
    end
    if ~exists("blend", "l") then
        blend = %t;
    end
    for name = ["Qvia", "vmax", "amax", "dt"]
        execstr("vdr_traj_real(fname, name, " + name + ");");
    end
    blend = vdr_traj_flag(fname, "blend", blend);
    [lhs, rhs] = argn();
    try
        plan = vdr_traj_via(Qvia, vmax, amax, blend);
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
