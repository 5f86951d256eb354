// Xcos block: forward dynamics of a serial-link robot. Inputs tau, q, qd (Naxis x 1 each),
// output qdd (Naxis x 1): the joint accelerations that the torques give in that state; two
// integrators after it simulate the arm. Parameters in the dialog: the robot description, a
// gravity vector ([] = the robot's) and a tip load ([] = none).
function [x, y, typ] = VANDRA_FD(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_block_set("VANDRA_FD", arg1);
    case "define" then
        [model, exprs, style, name] = vdr_block_define("VANDRA_FD", "block_vandra_fd");
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "FD", ["tau"; "q"; "qd"], "qdd");
        x.graphics.style = style;   // under the block: what it computes, for which robot
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
