// Xcos block: the inverse kinematics of a serial-link robot at each step. Inputs T (4 x 4), the
// target pose of the tool in the world, and q0 (Naxis x 1), where the search starts: the block's
// own previous solution fed back through a delay, so that each step starts where the last one
// ended. Outputs q (Naxis x 1), the joints found as vandra_ikine finds them from q0, and ok
// (1 x 1), 1 when the target was reached within the tolerance, else 0 (q then the nearest
// found). Parameters in the dialog: the robot description, the mask, the tolerance, the most
// steps, the random restarts and their seed.
function [x, y, typ] = VANDRA_IKINE(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_arm_block_set("VANDRA_IKINE", arg1);
    case "define" then
        [model, exprs, style, name] = vdr_arm_block_define("VANDRA_IKINE", "block_vandra_ikine");
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "IKINE", ["T"; "q0"], ["q"; "ok"]);
        x.graphics.style = style;
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
    end
endfunction
