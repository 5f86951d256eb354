// Xcos block: 4x4 homogeneous transform to Z-Y-Z Euler angles a1, a2, a3 (radians); at gimbal
// lock a1 is 0 and a3 takes the whole turn about z.
function [x, y, typ] = ZRL_T2ZYZ(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = arg1; // no parameters to set
    case "define" then
        model = zrl_block_model("block_t2zyz", [4 4], ones(3, 2));
        x = standard_define([3 3], model, [], []);
        names = ["a1 (z)"; "a2 (y)"; "a3 (z)"];
        x.graphics = zrl_block_graphics(x.graphics, "T→ZYZ", "T", names);
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style, and like
        // Scilab's own blocks this job returns nothing.
    end
endfunction
