// VANDRA_ANIM in simulated diagrams, under Xvfb: the block opens a figure of its own, draws the
// arm at every refresh period of simulated time (however long the solver's steps) and leaves it
// at the last input; each simulation draws into a figure of its own; the demo of the arm under
// PD control shows it moving, in real time, to its target pose. The figures are kept as
// artifacts.

exec(get_absolute_file_path("xcos_anim.sce") + "graphics_checks.sce", -1);
loadXcosLibs();
loadScicos();

// q(t) = t * gain into a VANDRA_ANIM of the given robot expression and refresh period, for tf s:
// a diagram without continuous states, whose solver takes no steps of its own.
function scs_m = ramp_diagram(gain, robot, period, tf)
    scs_m = scicos_diagram();
    scs_m.props.tf = tf;
    scs_m.objs(1) = TIME_f("define");
    g = GAINBLK("define");
    g.graphics.exprs = [sci2exp(gain); "0"];
    g.model.rpar = gain;
    g.model.in = 1;
    g.model.in2 = 1;
    g.model.out = size(gain, 1);
    g.model.out2 = 1;
    scs_m.objs(2) = g;
    anim = VANDRA_ANIM("define");
    anim.graphics.exprs = [robot; string(period)];
    %scicos_context = struct();
    %scicos_prob = %f;
    funcprot(0);
    scicos_getvalue = setvalue;
    anim = VANDRA_ANIM("set", anim);
    scs_m.objs(3) = anim;
    scs_m.objs(4) = scicos_link(from=[1 1 0], to=[2 1 1], ct=[1 1]);
    scs_m.objs(5) = scicos_link(from=[2 1 0], to=[3 1 1], ct=[1 1]);
endfunction

rob = vandra_model("puma560");
gain = [0.3; 0.6; -0.9; 0.5; 0.8; 0.2];
close(winsid());
scicos_simulate(ramp_diagram(gain, "vandra_model(""puma560"")", 0.1, 1), list(), "nw");
check("the block opened a figure of its own", size(winsid(), "*") == 1, sci2exp(winsid()));
f = gcf();
check("named after the robot", f.figure_name == "VANDRA_ANIM: PUMA 560", f.figure_name);
d = f.user_data;
check_near("the figure left at the last input", d.q, gain' * 1, 1e-12);
check_near("the arm drawn at the last input", part_of(d.arm, "links").data, ..
    link_points(rob, gain' * 1), 1e-12);
check("drawn every 0.1 s of the 1 s, and at the end", d.draws >= 11 & d.draws <= 12, ..
    msprintf("%d drawings", d.draws));
export_figure("xcos_anim_ramp", f, 0.02);

scicos_simulate(ramp_diagram([0.5; -0.3; 0.2; 0.1], "vandra_model(""scara"")", 0.05, 0.5), ..
    list(), "nw");
check("another simulation, another figure", size(winsid(), "*") == 2 & ..
    gcf().figure_name == "VANDRA_ANIM: SCARA-type arm", sci2exp(winsid()));
check("drawn every 0.05 s of the 0.5 s", gcf().user_data.draws >= 11 & ..
    gcf().user_data.draws <= 12, msprintf("%d drawings", gcf().user_data.draws));

// The demo: the arm under PD control with gravity compensation following a planned move, simulated
// in real time, seen moving in VANDRA_ANIM's figure beside the scope.
close(winsid());
here = getenv("ZRL_TOOLBOX") + "/demos/";
start = clock();
exec(here + "arm_control.dem.sce", -1);
took = etime(clock(), start);
names = [];
for id = winsid()
    names = [names, findobj("figure_id", id).figure_name];
end
check("the demo shows the arm moving and its scope", ..
    or(names == "VANDRA_ANIM: PUMA 560") & ..
    or(names == "Zerlane and Vandra: six-axis arm under PD control"), strcat(names, ", "));
f = findobj("figure_name", "VANDRA_ANIM: PUMA 560");
d = f.user_data;
check_near("the demo''s arm left at the last sampled angles", d.q, arm_q.values($, :), 1e-3);
check_near("the demo''s arm near its target pose", d.q, ..
    [%pi/3, %pi/6, -%pi/3, %pi/4, -%pi/4, %pi/2], 0.02);
check_near("the demo''s arm drawn at the last input", part_of(d.arm, "links").data, ..
    link_points(rob, d.q), 1e-12);
check("the demo''s arm drawn every 0.04 s of its 4 s", d.draws >= 100, ..
    msprintf("%d drawings", d.draws));
check("the demo runs in real time", took >= 4, msprintf("%.2f s", took));
export_figure("xcos_anim_demo", f, 0.02);

graphics_result("xcos_anim");
