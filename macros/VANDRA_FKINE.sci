// Xcos block: the tool pose of a serial-link robot. Input q (Naxis x 1), output T (4 x 4): the
// pose base * A1 ... An * tool in the world, as vandra_fkine gives it for that sample, in the
// layout the ZRL_* blocks take. Parameter in the dialog: the robot description.
function [x, y, typ] = VANDRA_FKINE(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_arm_block_set("VANDRA_FKINE", arg1);
    case "define" then
        [model, exprs, style, name] = vdr_arm_block_define("VANDRA_FKINE", "block_vandra_fkine");
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "FKINE", "q", "T");
        x.graphics.style = style;   // under the block: what it computes, for which robot
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
