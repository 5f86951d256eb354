// Xcos block: 4x4 homogeneous transform to roll (about z), pitch (about y) and yaw (about x),
// in radians; at gimbal lock the roll is 0 and the yaw takes the whole turn.
function [x, y, typ] = ZRL_T2RPY(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = arg1; // no parameters to set
    case "define" then
        model = zrl_block_model("block_t2rpy", [4 4], ones(3, 2));
        x = standard_define([3 3], model, [], []);
        names = ["roll (z)"; "pitch (y)"; "yaw (x)"];
        x.graphics = zrl_block_graphics(x.graphics, "T→RPY", "T", names);
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style, and like
        // Scilab's own blocks this job returns nothing.
    end
endfunction
