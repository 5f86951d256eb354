// VANDRA_ANIM simulated headless by scilab-cli, where Scilab has no graphics: the simulation runs
// to its end and the block draws nothing and opens nothing. The last line printed is the result,
// "xcos_simulation: N passed, M failed" (the runner judges by it: the host may fault at exit).
// Needs the add-on loaded and scilab-full-bin.

loadXcosLibs();
loadScicos();
passed = 0;
failed = 0;
function [passed, failed] = check(name, ok, detail, passed, failed)
    if ok then
        mprintf("ok      %s\n", name);
        passed = passed + 1;
    else
        mprintf("FAILED  %s: %s\n", name, detail);
        failed = failed + 1;
    end
endfunction

// q(t) = t * gain, into VANDRA_ANIM and into the workspace variable A every 0.1 s.
scs_m = scicos_diagram();
scs_m.props.tf = 1;
gain = [0.3; 0.6; -0.9; 0.5; 0.8; 0.2];
scs_m.objs(1) = TIME_f("define");
g = GAINBLK("define");
g.graphics.exprs = [sci2exp(gain); "0"];
g.model.rpar = gain;
g.model.out = 6;
g.model.out2 = 1;
scs_m.objs(2) = g;
scs_m.objs(3) = VANDRA_ANIM("define");
s = TOWS_c("define");
s.graphics.exprs = ["100"; "A"; "0"];
s.model.ipar = [100; 1; ascii("A")];
s.model.in = 6;
scs_m.objs(4) = s;
c = SampleCLK("define");
c.graphics.exprs = ["0.1"; "0"];
c.model.rpar = [0.1; 0];
scs_m.objs(5) = c;
scs_m.objs(6) = SPLIT_f("define");
scs_m.objs(7) = scicos_link(from=[1 1 0], to=[2 1 1], ct=[1 1]);
scs_m.objs(8) = scicos_link(from=[2 1 0], to=[6 1 1], ct=[1 1]);
scs_m.objs(9) = scicos_link(from=[6 1 0], to=[3 1 1], ct=[1 1]);
scs_m.objs(10) = scicos_link(from=[6 2 0], to=[4 1 1], ct=[1 1]);
scs_m.objs(11) = scicos_link(from=[5 1 0], to=[4 1 1], ct=[5 -1]);

message = "";
try
    scicos_simulate(scs_m, list(), "nw");
catch
    message = strcat(lasterror(), " ");
end
[passed, failed] = check("the simulation runs without graphics", message == "", message, passed, ..
    failed);
[passed, failed] = check("to its end", exists("A") & size(A.time, "*") == 10, "no values", passed, ..
    failed);
global vdr_anim_seen__;
[passed, failed] = check("the block drew nothing", typeof(vdr_anim_seen__) <> "st", ..
    typeof(vdr_anim_seen__), passed, failed);
mprintf("xcos_simulation: %d passed, %d failed\n", passed, failed);
