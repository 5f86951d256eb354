// Xcos block: the arm of a serial-link robot drawn during the simulation. Input q (Naxis x 1);
// parameters in the dialog: the robot description and the refresh period in seconds of
// simulated time. At the start it opens a figure of its own (vandra_plot), redraws the arm at
// each refresh period and at the end of the simulation at the last input. Nothing is drawn
// where Scilab has no graphics (scilab-cli).
function [x, y, typ] = VANDRA_ANIM(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        x = vdr_anim_set(arg1);
    case "define" then
        exprs = ["vandra_model(""puma560"")"; "0.04"];
        [rpar, naxis, problem] = vdr_anim_parameters(evstr(exprs(1)), evstr(exprs(2)));
        model = scicos_model();
        model.sim = list("vdr_anim_sim", 5);
        model.in = naxis;
        model.in2 = 1;
        model.intyp = 1;
        model.dstate = [-1; -%inf];  // the figure's number and the time of the last drawing
        model.rpar = rpar;
        model.blocktype = "c";
        model.dep_ut = [%t %t];
        x = standard_define([3 3], model, exprs, []);
        x.graphics = zrl_block_graphics(x.graphics, "ARM", "q", []);
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
