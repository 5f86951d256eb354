// Internal to zrl_xcoslib. The drawing block inside VANDRA_ANIM: the computational function
// vdr_anim_sim (type 5) with the model parameters rpar of vdr_anim_parameters and the input q
// (naxis x 1); its event output, first fired at the start, is wired back to its event input
// and fired again every refresh period; it is also always active (called at every step with
// nothing to do then), so that its input is the last one when the simulation ends. Its states:
// the figure's number and the time of the last drawing. exprs are the dialog's values.
function blk = vdr_anim_core(exprs, rpar, naxis)
    model = scicos_model();
    model.sim = list("vdr_anim_sim", 5);
    model.in = naxis;
    model.in2 = 1;
    model.intyp = 1;
    model.evtin = 1;
    model.evtout = 1;
    model.firing = 0;
    model.dstate = [-1; -%inf];
    model.rpar = rpar;
    model.blocktype = "d";
    model.dep_ut = [%t %t];  // also always active, so that the input at the end is known
    blk = scicos_block();
    blk.gui = "VANDRA_ANIM";
    blk.graphics.orig = [100 30];
    blk.graphics.sz = [40 40];
    blk.graphics.exprs = exprs;
    blk.model = model;
endfunction
