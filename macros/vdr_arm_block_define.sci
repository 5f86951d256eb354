// Internal to zrl_xcoslib. The model and dialog values of a new arm block VANDRA_FKINE,
// VANDRA_JACOB or VANDRA_IKINE: the six-axis arm vandra_model("puma560"), the world frame, the
// solver's defaults but no restarts (each step starts from the last solution), its computational
// function `sim` (type 4) and its ports (vdr_arm_block_ports). The interface function itself
// makes the block of them (standard_define must be called there); style and name say under the
// block which robot it carries (vdr_block_label).
function [model, exprs, style, name] = vdr_arm_block_define(gui, sim)
    select gui
    case "VANDRA_FKINE" then
        exprs = "vandra_model(""puma560"")";
    case "VANDRA_JACOB" then
        exprs = ["vandra_model(""puma560"")"; "base"];
    else
        exprs = ["vandra_model(""puma560"")"; "[1 1 1 1 1 1]"; "1e-10"; "300"; "0"; "0"];
    end
    values = list(evstr(exprs(1)));
    for k = 2:size(exprs, "*")
        values($ + 1) = exprs(k);
        if gui == "VANDRA_IKINE" then
            values($) = evstr(exprs(k));
        end
    end
    [rpar, ipar, naxis, problem] = vdr_arm_block_parameters(gui, values);
    if problem <> "" then
        error(problem);
    end
    [in_sizes, out_sizes] = vdr_arm_block_ports(gui, naxis);
    model = zrl_block_model(sim, in_sizes, out_sizes);
    model.rpar = rpar;
    model.ipar = ipar;
    [style, name] = vdr_block_label(gui, values(1), naxis);
endfunction
