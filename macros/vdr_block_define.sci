// Internal to zrl_xcoslib. The model and dialog values of a new VANDRA_ID or VANDRA_FD block:
// the six-axis arm vandra_model("puma560") with its own gravity and no tip load, its computational
// function `sim` (type 4), three inputs and one output of 6 x 1. The interface function itself
// makes the block of them (standard_define must be called there); style and name say under the
// block which robot it carries (vdr_block_label).
function [model, exprs, style, name] = vdr_block_define(gui, sim)
    exprs = ["vandra_model(""puma560"")"; "[]"; "[]"];
    robot = evstr(exprs(1));
    [rpar, ipar, naxis, problem] = vdr_block_parameters(gui, robot, [], []);
    if problem <> "" then
        error(problem);
    end
    model = zrl_block_model(sim, ones(3, 1) * [naxis, 1], [naxis, 1]);
    model.rpar = rpar;
    model.ipar = ipar;
    [style, name] = vdr_block_label(gui, robot, naxis);
endfunction
