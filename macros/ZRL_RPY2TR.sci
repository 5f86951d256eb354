// Xcos block: roll (about z), pitch (about y) and yaw (about x), in radians, to a 4x4
// homogeneous transform.
function [x, y, typ] = ZRL_RPY2TR(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = arg1; // no parameters to set
    case "define" then
        model = zrl_block_model("block_rpy2tr", ones(3, 2), [4 4]);
        x = standard_define([3 3], model, [], []);
        names = ["roll (z)"; "pitch (y)"; "yaw (x)"];
        x.graphics = zrl_block_graphics(x.graphics, "RPY→T", names, "T");
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style, and like
        // Scilab's own blocks this job returns nothing.
    end
endfunction
