// Xcos block: inverse dynamics of a serial-link robot. Inputs q, qd, qdd (Naxis x 1 each),
// output tau (Naxis x 1), as vandra computes them for that sample. Parameters in the dialog: the
// robot description, a gravity vector ([] = the robot's) and a tip load ([] = none).
function [x, y, typ] = VANDRA_ID(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_block_set("VANDRA_ID", arg1);
    case "define" then
        [model, exprs, style, name] = vdr_block_define("VANDRA_ID", "block_vandra_id");
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "ID", ["q"; "qd"; "qdd"], "tau");
        x.graphics.style = style;   // under the block: what it computes, for which robot
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
