// The trajectory source VANDRA_TRAJ as Xcos sees it, without a simulation: its model (no
// input, three outputs of n x 1 labelled q, qd, qdd, a source that follows time, its plan as
// its parameters), its place in the Vandra palette, and its dialog ("set"), driven by script:
// each profile's values set the plan that the trajectory commands make and the port sizes, the
// start time shifts the plan, refused values are said in the dialog and the block keeps its
// previous parameters. Runs after the add-on's loader; needs no simulator.

loadXcosLibs();

b = VANDRA_TRAJ("define");
assert_checkequal(typeof(b), "Block");
assert_checkequal(b.gui, "VANDRA_TRAJ");
m = b.model;
assert_checkequal(m.sim, list("block_vandra_traj", 4));
assert_checkequal(m.in, []);
assert_checkequal([m.out, m.out2], [6 1; 6 1; 6 1]);
assert_checkequal(m.outtyp, ones(3, 1));
assert_checkequal(m.dep_ut, [%f %t]);   // a source that follows the simulation time
assert_checkequal(m.blocktype, "c");
assert_checkequal(list(m.evtin, m.evtout, m.state, m.dstate), list([], [], [], []));
q0 = [0 %pi/2 -%pi/2 0 0 0];
q1 = [%pi/3 %pi/6 -%pi/3 %pi/4 -%pi/4 %pi/2];
assert_checkequal(m.rpar, matrix(vdr_traj_quintic([q0; q1], [0; 2], [], []), -1, 1));
// Under the block: the kind of move and its joints.
below = "blockWithLabel;verticalLabelPosition=bottom;verticalAlign=top;spacing=2;displayedLabel=";
assert_checkequal(b.graphics.style, below + "quintic move<BR>6 joints");
assert_checkequal(b.graphics.out_label, ["q"; "qd"; "qdd"]);
execstr("[x, y, typ] = VANDRA_TRAJ(""plot"", b);");
assert_checkequal(list(x, y, typ), list([], [], []));

// The palette Vandra holds it, with its icon.
[functions, macros_dir] = libraryinfo("zrl_xcoslib");
clear pal;
load(fullfile(macros_dir, "Vandra.sod"));
assert_checkequal(pal.blockNames(3), "VANDRA_TRAJ");
assert_checktrue(isfile(pal.icons(3)));
assert_checkequal(pal.style(3), below + "quintic move<BR>6 joints");

// ---- The dialog, driven by script -------------------------------------------------------------

// A user at the dialog: each call of scicos_getvalue takes the next answer (eight expressions,
// the first a text, or "cancel") and evaluates the others in %scicos_context as the dialog does.
funcprot(0);
function [ok, profile, points, start, duration, vmax, amax, jmax, blend, exprs] = ..
        scicos_getvalue(title, labels, typ, ini)
    global answers asked;
    asked = asked + 1;
    [profile, points, start, duration, vmax, amax, jmax, blend] = ("", [], [], [], [], [], [], []);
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
    profile = exprs(1);
    values = list();
    for k = 2:8
        values(k - 1) = evstr(exprs(k));
    end
    [points, start, duration, vmax, amax, jmax, blend] = values(1:7);
endfunction
function message(text)
    global said;
    said = [said; text];
endfunction
funcprot(1);

function [x, messages, count, refused] = run_dialog(block, replies)
    global answers asked said %scicos_prob;
    answers = replies;
    asked = 0;
    said = [];
    %scicos_prob = %f;
    x = VANDRA_TRAJ("set", block);
    messages = said;
    count = asked;
    refused = %scicos_prob;
endfunction

%scicos_context = struct("P", [0 0; 1 -2], "V", [0 0; 1 1; 2 0]);
// Each profile: the plan the commands make, shifted by the start time, and ports of n x 1.
shifted = vdr_traj_trapezoid([0 0], [1 -2], 1, [2 3], [], [], 1);
shifted(1:3, 2:$) = shifted(1:3, 2:$) + 0.5;
shifted(3:4, 1) = shifted(3:4, 1) + 0.5;
// Each with what the block then shows under it.
accepted = list( ..
    list(["quintic"; "P"; "0"; "3"; "1"; "1"; "[]"; "1"], ..
        vdr_traj_quintic([0 0; 1 -2], [0; 3], [], []), "quintic move"), ..
    list(["trapezoid"; "P"; "0.5"; "[]"; "1"; "[2 3]"; "[]"; "1"], shifted, "trapezoid move"), ..
    list(["trapezoid"; "P"; "0"; "5"; "1"; "2"; "4"; "1"], ..
        vdr_traj_trapezoid([0 0], [1 -2], 1, 2, 4, 5, 1), "seven-phase move"), ..
    list(["via"; "V"; "0"; "[]"; "[1 2]"; "2"; "[]"; "1"], ..
        vdr_traj_via([0 0; 1 1; 2 0], [1 2], 2, 1), "via-point move"), ..
    list(["via"; "V"; "0"; "[]"; "1"; "2"; "[]"; "0"], vdr_traj_via([0 0; 1 1; 2 0], 1, 2, 0), ..
        "via-point move"));
for k = 1:size(accepted)
    [exprs, plan, move] = accepted(k)(1:3);
    [x, messages, count, refused] = run_dialog(b, list(exprs));
    assert_checkequal(messages, []);
    assert_checkequal(count, 1);
    assert_checkequal(refused, %f);
    assert_checkequal(x.model.rpar, plan(:));
    assert_checkequal([x.model.out, x.model.out2], [2 1; 2 1; 2 1]);
    assert_checkequal(x.graphics.exprs, exprs);
    assert_checkequal(x.graphics.style, below + move + "<BR>2 joints");
end

// Refused: said, then the user cancels, and the block is as it was; the evaluation of a
// diagram is told (%scicos_prob).
refusals = list( ..
    list(["linear"; "P"; "0"; "3"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: the profile must be quintic, trapezoid or via; got linear"), ..
    list(["quintic"; "V"; "0"; "3"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: a quintic moves between 2 rows of points (start; end), not 3"), ..
    list(["trapezoid"; "[0 1]"; "0"; "[]"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: a trapezoid moves between 2 rows of points (start; end), not 1"), ..
    list(["quintic"; "P"; "0"; "[]"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: a quintic needs its duration, a positive number of seconds; got []"), ..
    list(["quintic"; "P"; "0"; "-1"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: a quintic needs its duration, a positive number of seconds; got -1"), ..
    list(["quintic"; "[0 %nan; 1 1]"; "0"; "2"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: Q must be finite; Q(1, 2) is Nan"), ..
    list(["quintic"; "P"; "%inf"; "2"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: the start time must be a finite number; got %inf"), ..
    list(["trapezoid"; "P"; "0"; "1"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: duration must be at least 3 s, the shortest time of the move under the " + ..
        "limits; it is 1 s"), ..
    list(["trapezoid"; "P"; "0"; "[]"; "-1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: vmax must be positive and finite; vmax(1) is -1"), ..
    list(["trapezoid"; "P"; "0"; "[]"; "1"; "[1 2 3]"; "[]"; "1"], ..
        "VANDRA_TRAJ: amax must be a scalar or have 2 elements (one per joint), not 3"), ..
    list(["trapezoid"; "P"; "0"; "[]"; "1"; "1"; "0"; "1"], ..
        "VANDRA_TRAJ: jmax must be positive and finite; jmax(1) is 0"), ..
    list(["via"; "V"; "0"; "4"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: a motion through via points lasts as long as its limits ask; the " + ..
        "duration must be []"), ..
    list(["via"; "[]"; "0"; "[]"; "1"; "1"; "[]"; "1"], ..
        "VANDRA_TRAJ: the points must be a real matrix, one row per joint vector"));
for k = 1:size(refusals)
    [exprs, expected] = refusals(k)(1:2);
    [x, messages, count, refused] = run_dialog(b, list(exprs, "cancel"));
    assert_checkequal(messages, expected);
    assert_checkequal(count, 2);
    assert_checkequal(refused, %t);
    assert_checkequal(x.model.rpar, b.model.rpar);
    assert_checkequal(x.graphics.exprs, b.graphics.exprs);
end
// The same refused values given again end the dialog.
[x, messages, count] = run_dialog(b, list(refusals(1)(1), refusals(1)(1)));
assert_checkequal(count, 2);
assert_checkequal(x.model.rpar, b.model.rpar);
