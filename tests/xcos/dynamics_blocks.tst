// The dynamics blocks VANDRA_ID and VANDRA_FD as Xcos sees them, without a simulation: their
// model (computational function, ports of Naxis x 1, direct feedthrough, parameters made by
// vandra_params), their port labels, the Vandra palette the build exported, and their dialog
// ("set"), driven by script: accepted values set the parameters and the port sizes, a refused
// description or option is said in the dialog and the block keeps its previous parameters.
// Runs after the add-on's loader; needs no simulator.

loadXcosLibs();

// gui, computational function, input labels, output label, box label
blocks = list( ..
    list("VANDRA_ID", "block_vandra_id", ["q"; "qd"; "qdd"], "tau", "inverse dynamics"), ..
    list("VANDRA_FD", "block_vandra_fd", ["tau"; "q"; "qd"], "qdd", "forward dynamics"));
puma = vandra_model("puma560");
// Under the block: what it computes and the name of the robot it carries.
below = "blockWithLabel;verticalLabelPosition=bottom;verticalAlign=top;spacing=2;displayedLabel=";

for k = 1:size(blocks)
    [gui, sim, in_labels, out_label, label] = blocks(k)(1:5);
    execstr("b = " + gui + "(""define"");");
    assert_checkequal(typeof(b), "Block");
    assert_checkequal(b.gui, gui);
    m = b.model;
    assert_checkequal(m.sim, list(sim, 4));
    assert_checkequal([m.in, m.in2], [6 1; 6 1; 6 1]);
    assert_checkequal(m.intyp, ones(3, 1));
    assert_checkequal([m.out, m.out2], [6 1]);
    assert_checkequal(m.outtyp, 1);
    assert_checkequal(m.dep_ut, [%t %f]);   // the output follows every input at once
    assert_checkequal(m.blocktype, "c");
    assert_checkequal(list(m.evtin, m.evtout, m.state, m.dstate), list([], [], [], []));
    assert_checkequal(m.rpar, vandra_params(puma));
    assert_checkequal(m.ipar, [0; 0]);
    assert_checkequal(b.graphics.exprs, ["vandra_model(""puma560"")"; "[]"; "[]"]);
    assert_checkequal(b.graphics.style, below + label + "<BR>PUMA 560");
    assert_checkequal(b.graphics.id, "PUMA 560");
    assert_checkequal(b.graphics.in_label, in_labels);
    assert_checkequal(b.graphics.out_label, out_label);
    execstr("[x, y, typ] = " + gui + "(""plot"", b);");
    assert_checkequal(list(x, y, typ), list([], [], []));
end

// The palette beside the library, titled by what it holds: the blocks, their icons and labels
// (the trajectory source, the arm blocks and the arm's animation are checked further in
// trajectory_block.tst, the arm blocks' tests and anim_block.tst).
[functions, macros_dir] = libraryinfo("zrl_xcoslib");
clear pal;
load(fullfile(macros_dir, "Vandra.sod"));
assert_checkequal(typeof(pal), "palette");
assert_checkequal(pal.name, "Robot dynamics (Vandra)");
assert_checkequal(pal.blockNames(:), ["VANDRA_ID"; "VANDRA_FD"; "VANDRA_TRAJ"; "VANDRA_FKINE"; ..
    "VANDRA_JACOB"; "VANDRA_IKINE"; "VANDRA_ANIM"]);
for k = 1:2
    assert_checktrue(isfile(pal.icons(k)));
    assert_checkequal(pal.style(k), below + blocks(k)(5) + "<BR>PUMA 560");
end

// ---- The dialog, driven by script -------------------------------------------------------------

// A user at the dialog: each call of scicos_getvalue takes the next answer (three expressions,
// or "cancel"), evaluates it in %scicos_context as the dialog does and returns it.
funcprot(0);
function [ok, robot, gravity, load, exprs] = scicos_getvalue(title, labels, typ, ini)
    global answers asked;
    asked = asked + 1;
    robot = []; gravity = []; load = [];
    answer = answers(1);
    answers(1) = null();
    if answer == "cancel" then
        ok = %f;
        exprs = ini;
        return
    end
    exprs = answer(:);
    ok = %t;
    for name = fieldnames(%scicos_context)'
        execstr(name + " = %scicos_context(name);");
    end
    robot = evstr(exprs(1));
    gravity = evstr(exprs(2));
    load = evstr(exprs(3));
endfunction
function message(text)
    global said;
    said = [said; text];
endfunction
funcprot(1);

// Runs the "set" job of `gui` on `block` with the user's `replies` (a list); returns the block,
// what the dialog said and how often it asked.
function [x, messages, count] = run_dialog(gui, block, replies)
    global answers asked said %scicos_prob;
    answers = replies;
    asked = 0;
    said = [];
    %scicos_prob = %f;
    execstr("x = " + gui + "(""set"", block);");
    messages = said;
    count = asked;
endfunction

bad = vandra_model("planar2");
bad.links(2).joint = 2;   // no joint type of vandra's
nolinks = tlist(["robot", "name", "manuf", "comment", "links", "n", "dh", "gravity"], "", "", ..
    "", list(), 0, 0, [0 0 9.81]);
nan_mass = vandra_model("planar2");
nan_mass.links(2).m = %nan;
edited = vandra_model("planar2");
edited.links(2).I = [0 1 1];   // three principal values, as vandra_set takes them
// The last parameter of a link, link by link, in hand-built descriptions (a builder-made one is
// refused by the robot functions' own checks first).
function rob = hand_built(rob)
    links = list();
    for k = 1:size(rob.links)
        l = rob.links(k);
        links(k) = list("link", l.a, l.alpha, l.d, l.theta, l.joint, l.aux, l.offset, l.m, ..
            l.r, l.I, l.Jm, l.G, l.B, l.Tc);
    end
    rob = tlist(["robot", "name", "manuf", "comment", "links", "n", "dh", "gravity"], "", "", ..
        "", links, size(links), rob.dh, rob.gravity);
endfunction
inf_friction = hand_built(vandra_model("planar2"));
inf_friction.links(1)(15) = [0 %inf];
nan_friction = hand_built(vandra_model("planar2"));
nan_friction.links(2)(15) = [0.1 %nan];
%scicos_context = struct("rob", vandra_model("planar2"), "bad", bad, "nolinks", nolinks, ..
    "nan_mass", nan_mass, "edited", edited, "inf_friction", inf_friction, "nan_friction", ..
    nan_friction, "pendulum", tlist(["robot", "name", "manuf", "comment", "links", ..
    "n", "dh", "gravity"], "pendulum", "", "", list(list("link", 1, 0, 0, 0, 0, 0, 0, 2, ..
    [-0.5 0 0], zeros(3, 3), 0, 0, 0, [0 0])), 1, 0, [0 9.81 0]), "unnamed", ..
    tlist(["robot", "name", "manuf", "comment", "links", "n", "dh", "gravity"], "", "a;b=c", "", ..
    list(list("link", 1, 0, 0, 0, 0, 0, 0, 2, [-0.5 0 0], zeros(3, 3), 0, 0, 0, [0 0])), 1, 0, ..
    [0 9.81 0]));

for k = 1:size(blocks)
    gui = blocks(k)(1);
    execstr("b = " + gui + "(""define"");");

    // Accepted: the parameters of the robot, the options, ports of Naxis x 1.
    [x, messages, count] = run_dialog(gui, b, list(["rob"; "[0 -9.81 0]"; "[1 2 3 4 5 6]"]));
    assert_checkequal(messages, []);
    assert_checkequal(count, 1);
    assert_checkequal(x.model.rpar, [vandra_params(%scicos_context.rob); 0; -9.81; 0; (1:6)']);
    assert_checkequal(x.model.ipar, [1; 1]);
    assert_checkequal([x.model.in, x.model.in2], [2 1; 2 1; 2 1]);
    assert_checkequal([x.model.out, x.model.out2], [2 1]);
    assert_checkequal(x.graphics.exprs, ["rob"; "[0 -9.81 0]"; "[1 2 3 4 5 6]"]);
    assert_checkequal(size(x.graphics.pin, "*"), 3);
    // Under the block: which robot it carries, by its name, else its number of links.
    computes = blocks(k)(5);
    assert_checkequal(x.graphics.style, below + computes + "<BR>planar two-link arm");
    assert_checkequal(x.graphics.id, "planar two-link arm");
    [y, messages] = run_dialog(gui, x, list(["pendulum"; "[]"; "[]"]));
    assert_checkequal(y.graphics.style, below + computes + "<BR>pendulum");
    [w, messages] = run_dialog(gui, x, list(["unnamed"; "[]"; "[]"]));
    assert_checkequal(w.graphics.style, below + computes + "<BR>1 link");
    assert_checkequal(y.model.rpar, vandra_params(%scicos_context.pendulum));
    assert_checkequal(y.model.ipar, [0; 0]);
    assert_checkequal([y.model.in; y.model.out], [1; 1; 1; 1]);

    // A field of a builder robot changed by hand is read as vandra_set stores it.
    [y, messages] = run_dialog(gui, x, list(["edited"; "[]"; "[]"]));
    assert_checkequal(y.model.rpar, ..
        vandra_params(vandra_set(vandra_model("planar2"), 2, "I", [0 1 1])));

    // Refused: each with its message; the user then cancels, and the block is as it was.
    refusals = list( ..
        list("bad", "[]", "[]", gui + ": the robot description is refused: link 2: joint " + ..
            "(joint type) must be ""revolute"" or ""prismatic"" (or 0 or 1); got 2"), ..
        list("5 + 1", "[]", "[]", gui + ": the robot description is refused: " + ..
            "Unknown type for robot object"), ..
        list("list(1, 2)", "[]", "[]", gui + ": the robot description is refused: " + ..
            "Unknown type for robot object"), ..
        list("nolinks", "[]", "[]", gui + ": the robot has no links (item 6 of its " + ..
            "description is 0)"), ..
        list("nan_mass", "[]", "[]", gui + ": the robot description is refused: link 2: m " + ..
            "(mass) must be finite; got %nan"), ..
        list("inf_friction", "[]", "[]", gui + ": the robot''s link 1 Tc(2) is Inf; every " + ..
            "parameter must be finite"), ..
        list("nan_friction", "[]", "[]", gui + ": the robot''s link 2 Tc(2) is Nan; every " + ..
            "parameter must be finite"), ..
        list("rob", "[0 9.81]", "[]", gui + ": the gravity must be [] or 3 real values; got " + ..
            "[0,9.81]"), ..
        list("rob", "[0 %inf 0]", "[]", gui + ": the gravity must be finite; got [0,%inf,0]"), ..
        list("rob", "[]", "ones(1, 5)", gui + ": the tip load must be [] or 6 real values; " + ..
            "got [1,1,1,1,1]"), ..
        list("rob", "[]", "[1 2 3 4 5 %nan]", gui + ": the tip load must be finite; got " + ..
            "[1,2,3,4,5,%nan]"), ..
        list("rob", "[1 2 %i]", "[]", gui + ": the gravity must be [] or 3 real values; got " + ..
            "[1,2,%i]"));
    for r = 1:size(refusals)
        [robot, gravity, load, expected] = refusals(r)(1:4);
        [z, messages, count] = run_dialog(gui, x, list([robot; gravity; load], "cancel"));
        assert_checkequal(messages, expected);
        assert_checkequal(count, 2);
        assert_checkequal(z, x);
    end

    // Refused, then corrected by the user: the corrected values are taken.
    [z, messages, count] = run_dialog(gui, x, list(["bad"; "[]"; "[]"], ["pendulum"; "[]"; "[]"]));
    assert_checkequal(size(messages, "*"), 1);
    assert_checkequal(count, 2);
    assert_checkequal(z.model.rpar, vandra_params(%scicos_context.pendulum));
    assert_checkequal(z.graphics.exprs, ["pendulum"; "[]"; "[]"]);

    // The same refused values given again end the dialog, the block kept.
    [z, messages, count] = run_dialog(gui, x, list(["nolinks"; "[]"; "[]"], ["nolinks"; "[]"; "[]"]));
    assert_checkequal(size(messages, "*"), 1);
    assert_checkequal(count, 2);
    assert_checkequal(z, x);

    // A refusal marks the evaluation of the diagram as failed; an accepted dialog does not.
    global %scicos_prob;
    run_dialog(gui, x, list(["nolinks"; "[]"; "[]"], "cancel"));
    assert_checktrue(%scicos_prob);
    run_dialog(gui, x, list(["rob"; "[]"; "[]"]));
    assert_checkfalse(%scicos_prob);
end

// The check itself, as the dialog calls it.
[rpar, ipar, naxis, problem] = vdr_block_parameters("VANDRA_FD", puma, [], [0 0 -1 0 0 0]');
assert_checkequal(list(rpar, ipar, naxis, problem), ..
    list([vandra_params(puma); 0; 0; -1; 0; 0; 0], [0; 1], 6, ""));
[rpar, ipar, naxis, problem] = vdr_block_parameters("VANDRA_FD", 1, [], []);
assert_checkequal(list(rpar, ipar, naxis), list([], [], 0));
assert_checkequal(problem, "VANDRA_FD: the robot description is refused: Unknown type for robot object");
