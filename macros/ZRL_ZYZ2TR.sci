// Xcos block: Z-Y-Z Euler angles a1, a2, a3 (radians) to a 4x4 homogeneous transform.
function [x, y, typ] = ZRL_ZYZ2TR(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = arg1; // no parameters to set
    case "define" then
        model = zrl_block_model("block_zyz2tr", ones(3, 2), [4 4]);
        x = standard_define([3 3], model, [], []);
        names = ["a1 (z)"; "a2 (y)"; "a3 (z)"];
        x.graphics = zrl_block_graphics(x.graphics, "ZYZ→T", names, "T");
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style, and like
        // Scilab's own blocks this job returns nothing.
    end
endfunction
