// Xcos block: the Jacobian of a serial-link robot's tool point. Input q (Naxis x 1), output J
// (6 x Naxis): the tool point's linear and angular velocity per unit rate of each joint, in the
// world ("base") or in the tool's frame ("tool"), as vandra_jacobian gives it for that sample.
// Parameters in the dialog: the robot description and the frame.
function [x, y, typ] = VANDRA_JACOB(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_arm_block_set("VANDRA_JACOB", arg1);
    case "define" then
        [model, exprs, style, name] = vdr_arm_block_define("VANDRA_JACOB", "block_vandra_jacob");
        x = standard_define([4 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "JACOB", "q", "J");
        x.graphics.style = style;
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
    end
endfunction
