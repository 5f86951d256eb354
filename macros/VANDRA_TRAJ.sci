// Xcos block: a source of the joint positions q, velocities qd and accelerations qdd (n x 1
// each) of a planned motion at the simulation time: a quintic or a trapezoid of velocity between
// two joint vectors, or a motion through via points, as vandra_traj_quintic,
// vandra_traj_trapezoid and vandra_traj_via plan them. Before its start time the block holds
// the first point, after its end the last. Parameters in the dialog: the profile, the points,
// the start time, the duration and the limits.
function [x, y, typ] = VANDRA_TRAJ(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_traj_block_set(arg1);
    case "define" then
        [model, exprs, style] = vdr_traj_block_define();
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "TRAJ", [], ["q"; "qd"; "qdd"]);
        x.graphics.style = style;   // under the block: the kind of move, its joints
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
