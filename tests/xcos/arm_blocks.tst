// The arm blocks VANDRA_FKINE, VANDRA_JACOB and VANDRA_IKINE as Xcos sees them, without a
// simulation: their model (computational function, ports, direct feedthrough, parameters in the
// layout of vandra_block_layout.h: the robot's column, base, tool, and the solver's limits and
// options), their labels, the Vandra palette, and their dialog ("set"), driven by script:
// accepted values set the parameters and the ports, a refused description or option is said and
// the block keeps its previous parameters. Runs after the add-on's loader; needs no simulator.

loadXcosLibs();

puma = vandra_model("puma560");
limits = [];
for k = 1:6
    limits(k, :) = puma.links(k).qlim;
end
below = "blockWithLabel;verticalLabelPosition=bottom;verticalAlign=top;spacing=2;displayedLabel=";
placement = [eye(4, 4)(:); eye(4, 4)(:)];
// gui, function, inputs [rows cols], outputs, labels in, out, caption, exprs, rpar, ipar
blocks = list( ..
    list("VANDRA_FKINE", "block_vandra_fkine", [6 1], [4 4], "q", "T", "tool pose", ..
        "vandra_model(""puma560"")", [vandra_params(puma); placement], []), ..
    list("VANDRA_JACOB", "block_vandra_jacob", [6 1], [6 6], "q", "J", "Jacobian", ..
        ["vandra_model(""puma560"")"; "base"], [vandra_params(puma); placement], 0), ..
    list("VANDRA_IKINE", "block_vandra_ikine", [4 4; 6 1], [6 1; 1 1], ["T"; "q0"], ..
        ["q"; "ok"], "inverse kinematics", ["vandra_model(""puma560"")"; "[1 1 1 1 1 1]"; ..
        "1e-10"; "300"; "0"; "0"], [vandra_params(puma); placement; limits(:); ones(6, 1); ..
        1e-10; 0], [300; 0]));
for k = 1:size(blocks)
    [gui, sim, ins, outs, in_labels, out_labels, caption, exprs, rpar, ipar] = blocks(k)(1:10);
    execstr("b = " + gui + "(""define"");");
    assert_checkequal(b.gui, gui);
    m = b.model;
    assert_checkequal(m.sim, list(sim, 4));
    assert_checkequal([m.in, m.in2], ins);
    assert_checkequal([m.out, m.out2], outs);
    assert_checkequal(m.intyp, ones(ins(:, 1)));
    assert_checkequal(m.outtyp, ones(outs(:, 1)));
    assert_checkequal(m.dep_ut, [%t %f]);
    assert_checkequal(m.blocktype, "c");
    assert_checkequal(list(m.evtin, m.evtout, m.state, m.dstate), list([], [], [], []));
    assert_checkequal(m.rpar, rpar);
    assert_checkequal(m.ipar, ipar);
    assert_checkequal(b.graphics.exprs, exprs);
    assert_checkequal(b.graphics.style, below + caption + "<BR>PUMA 560");
    assert_checkequal(b.graphics.id, "PUMA 560");
    assert_checkequal(b.graphics.in_label, in_labels);
    assert_checkequal(b.graphics.out_label, out_labels);
end

// On the Vandra palette, after the dynamics blocks and the trajectory source, before the arm's
// animation.
[functions, macros_dir] = libraryinfo("zrl_xcoslib");
clear pal;
load(fullfile(macros_dir, "Vandra.sod"));
assert_checkequal(pal.name, "Robot dynamics (Vandra)");
assert_checkequal(pal.blockNames(:)', ["VANDRA_ID", "VANDRA_FD", "VANDRA_TRAJ", "VANDRA_FKINE", "VANDRA_JACOB", "VANDRA_IKINE", ..
    "VANDRA_ANIM"]);
for k = 4:6
    assert_checktrue(isfile(pal.icons(k)));
    assert_checkequal(pal.style(k), below + blocks(k - 3)(7) + "<BR>PUMA 560");
end

// ---- The dialog, driven by script -------------------------------------------------------------

// A user at the dialog: each call of scicos_getvalue takes the next answer (the expressions, or
// "cancel") and evaluates each in %scicos_context as the dialog does ("str" fields as texts).
funcprot(0);
function varargout = scicos_getvalue(title, labels, typ, ini)
    global answers asked;
    asked = asked + 1;
    answer = answers(1);
    answers(1) = null();
    count = size(labels, "*");
    if answer == "cancel" then
        varargout = list(%f);
        for k = 1:count
            varargout($ + 1) = [];
        end
        varargout($ + 1) = ini;
        return
    end
    exprs = answer(:);
    for name = fieldnames(%scicos_context)'
        execstr(name + " = %scicos_context(name);");
    end
    varargout = list(%t);
    for k = 1:count
        if typ(2 * k - 1) == "str" then
            varargout($ + 1) = exprs(k);
        else
            varargout($ + 1) = evstr(exprs(k));
        end
    end
    varargout($ + 1) = exprs;
endfunction
function message(text)
    global said;
    said = [said; text];
endfunction
funcprot(1);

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

placed = vandra_model("planar2");
placed = vandra_set(placed, "base", [0 -1 0 1; 1 0 0 2; 0 0 1 3; 0 0 0 1]);
placed = vandra_set(placed, "tool", [eye(3, 3), [0.1; 0; 0]; 0 0 0 1]);
placed = vandra_set(placed, 2, "qlim", [-2 2]);
bad = vandra_model("planar2");
bad.links(2).joint = 2;
%scicos_context = struct("rob", placed, "bad", bad, "mask", [1 1 0 0 0 0], "link", ..
    vandra_link(a=1));
expected_rpar = [vandra_params(placed); placed.base(:); placed.tool(:)];

// Accepted: the robot's parameters and placement, ports of its two joints.
b = VANDRA_FKINE("define");
[x, messages, count] = run_dialog("VANDRA_FKINE", b, list("rob"));
assert_checkequal(list(messages, count), list([], 1));
assert_checkequal(x.model.rpar, expected_rpar);
assert_checkequal([x.model.in, x.model.in2; x.model.out, x.model.out2], [2 1; 4 4]);
assert_checkequal(x.graphics.style, below + "tool pose<BR>planar two-link arm");
b = VANDRA_JACOB("define");
[x, messages] = run_dialog("VANDRA_JACOB", b, list(["rob"; "tool"]));
assert_checkequal(messages, []);
assert_checkequal(x.model.ipar, 1);
assert_checkequal([x.model.out, x.model.out2], [6 2]);
b = VANDRA_IKINE("define");
[x, messages] = run_dialog("VANDRA_IKINE", b, list(["rob"; "mask"; "1e-9"; "40"; "3"; "7"]));
assert_checkequal(messages, []);
assert_checkequal(x.model.rpar, [expected_rpar; -%inf; -2; %inf; 2; 1; 1; 0; 0; 0; 0; 1e-9; 7]);
assert_checkequal(x.model.ipar, [40; 3]);
assert_checkequal([x.model.in, x.model.in2], [4 4; 2 1]);
assert_checkequal([x.model.out, x.model.out2], [2 1; 1 1]);

// Refused: each with its message; the user then cancels, and the block is as it was.
refusals = list( ..
    list("VANDRA_FKINE", "bad", "VANDRA_FKINE: the robot description is refused: link 2: " + ..
        "joint (joint type) must be ""revolute"" or ""prismatic"" (or 0 or 1); got 2"), ..
    list("VANDRA_FKINE", """puma560""", "VANDRA_FKINE: the robot description is refused: " + ..
        "the robot must be a robot description such as vandra_model(""puma560""); got ""puma560"""), ..
    list("VANDRA_JACOB", ["link"; "base"], "VANDRA_JACOB: the robot description is refused: " + ..
        "the robot must be a robot description such as vandra_model(""puma560""); got a link " + ..
        "(vandra_link): vandra_robot(link) makes a robot of it"), ..
    list("VANDRA_IKINE", ["[]"; "mask"; "1e-9"; "40"; "3"; "7"], "VANDRA_IKINE: the robot " + ..
        "description is refused: the robot must be a robot description such as " + ..
        "vandra_model(""puma560""); got []"), ..
    list("VANDRA_JACOB", ["rob"; "world"], "VANDRA_JACOB: the frame must be ""base"" (the " + ..
        "world) or ""tool""; got ""world"""), ..
    list("VANDRA_IKINE", ["rob"; "[1 1 1]"; "1e-9"; "40"; "3"; "7"], ..
        "VANDRA_IKINE: mask must be 6 weights [x y z rx ry rz]; got a 1x3 matrix"), ..
    list("VANDRA_IKINE", ["rob"; "mask"; "-1"; "40"; "3"; "7"], ..
        "VANDRA_IKINE: tol must be a finite number >= 0; got -1"), ..
    list("VANDRA_IKINE", ["rob"; "mask"; "1e-9"; "4.5"; "3"; "7"], ..
        "VANDRA_IKINE: maxiter must be a whole number from 0 to 2147483647; got 4.5"), ..
    list("VANDRA_IKINE", ["rob"; "mask"; "1e-9"; "40"; "1e6"; "7"], ..
        "VANDRA_IKINE: restarts must be a whole number from 0 to 10000; got 1000000"), ..
    list("VANDRA_IKINE", ["rob"; "mask"; "1e-9"; "40"; "3"; "-7"], ..
        "VANDRA_IKINE: seed must be a whole number from 0 to 9007199254740992; got -7"));
for r = 1:size(refusals)
    [gui, answer, expected] = refusals(r)(1:3);
    execstr("b = " + gui + "(""define"");");
    [x, messages, count] = run_dialog(gui, b, list(answer, "cancel"));
    assert_checkequal(messages, expected);
    assert_checkequal(count, 2);
    assert_checkequal(x, b);
end
