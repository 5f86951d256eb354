// Xcos block: the arm of a serial-link robot drawn during the simulation. Input q (Naxis x 1);
// parameters in the dialog: the robot description and the refresh period in seconds of
// simulated time. At the start it opens a figure of its own (vandra_plot), redraws the arm at
// every refresh period and, at the end of the simulation, at the last input; the figure stays
// open. Nothing is drawn where Scilab has no graphics (scilab-cli).
// A masked super block: inside, the input port feeds the drawing block, whose event output,
// fired every refresh period, activates it (a clock of its own, so that no clock need be wired
// and the solver stops at each refresh whatever its steps).
function [x, y, typ] = VANDRA_ANIM(job, arg1, arg2)
    x = [];
    y = [];
    typ = [];
    select job
    case "set" then
        [x, y, typ] = vdr_anim_set(arg1);
    case "define" then
        exprs = ["vandra_model(""puma560"")"; "0.04"];
        [rpar, naxis, problem, robot] = vdr_anim_parameters(evstr(exprs(1)), evstr(exprs(2)));
        if problem <> "" then
            error(problem);
        end
        port = IN_f("define");
        port.graphics.orig = [40 40];
        port.graphics.sz = [20 20];
        port.model.out = naxis;
        port.model.out2 = 1;
        port.model.outtyp = 1;
        port.graphics.pout = 3;
        core = vdr_anim_core(exprs, rpar, naxis);
        core.graphics.pin = 3;
        core.graphics.pein = 4;
        core.graphics.peout = 4;
        inside = scicos_diagram();
        inside.objs(1) = port;
        inside.objs(2) = core;
        inside.objs(3) = scicos_link(xx=[60; 100], yy=[50; 50], ct=[1 1], from=[1 1 0], ..
            to=[2 1 1]);
        inside.objs(4) = scicos_link(xx=[120; 120; 160; 160; 120], yy=[30; 10; 10; 90; 70], ..
            ct=[5 -1], from=[2 1 0], to=[2 1 1]);
        x = scicos_block();
        x.gui = "VANDRA_ANIM";
        x.graphics.sz = [3 3];
        x.graphics.exprs = exprs;
        x.graphics.pin = 0;
        x.model.sim = "csuper";
        x.model.ipar = 1;  // a mask: the evaluation of a diagram calls this block's "set" alone
        x.model.in = naxis;
        x.model.in2 = 1;
        x.model.intyp = 1;
        x.model.blocktype = "h";
        x.model.dep_ut = [%f %f];
        x.model.rpar = inside;
        x.graphics = zrl_block_graphics(x.graphics, "ARM", "q", []);
        [style, name] = vdr_block_label("VANDRA_ANIM", robot, naxis);
        x.graphics.style = style;   // under the block: what it does, for which robot
        x.graphics.id = name;
        x.model.label = name;
    case "plot" then
        // Nothing to draw: Xcos 6 draws every block from its graphics.style.
    end
endfunction
