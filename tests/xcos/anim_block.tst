// The block VANDRA_ANIM as Xcos sees it, without a simulation: a masked super block (its own
// "set" alone evaluated with the diagram) with one input q of Naxis x 1, holding the input port
// and the drawing block, which clocks itself (its event output wired to its event input, fired
// at the start and every refresh period) and keeps the robot coded by var2vec; its palette
// entry; and its dialog, driven by script: accepted values set the robot and the period inside
// and the ports, refused ones are said and leave the block as it was. Needs no simulator run.

loadXcosLibs();
puma = vandra_model("puma560");
// Under the block: what it does and the name of the robot it carries, as the dynamics blocks.
below = "blockWithLabel;verticalLabelPosition=bottom;verticalAlign=top;spacing=2;displayedLabel=";

// The blocks inside a VANDRA_ANIM: the input port, the drawing block and the links.
function [port, core, links] = inside(x)
    port = [];
    core = [];
    links = list();
    for k = 1:size(x.model.rpar.objs)
        o = x.model.rpar.objs(k);
        if typeof(o) == "Link" then
            links($ + 1) = o;
        elseif o.gui == "IN_f" then
            port = o;
        else
            core = o;
        end
    end
endfunction

b = VANDRA_ANIM("define");
assert_checkequal(b.gui, "VANDRA_ANIM");
assert_checkequal(b.model.sim, "csuper");
assert_checkequal(b.model.ipar, 1);   // a mask
assert_checkequal([b.model.in, b.model.in2, b.model.intyp], [6 1 1]);
assert_checkequal(list(b.model.out, b.model.evtin, b.model.evtout), list([], [], []));
assert_checkequal(b.graphics.exprs, ["vandra_model(""puma560"")"; "0.04"]);
assert_checkequal(b.graphics.style, below + "arm animation<BR>PUMA 560");
assert_checkequal(list(b.graphics.id, b.model.label), list("PUMA 560", "PUMA 560"));
assert_checkequal(b.graphics.in_label, "q");
[port, core, links] = inside(b);
assert_checkequal(port.model.out, 6);
assert_checkequal(core.model.sim, list("vdr_anim_sim", 5));
assert_checkequal([core.model.in, core.model.evtin, core.model.evtout, core.model.firing], [6 1 1 0]);
assert_checkequal(core.model.rpar(1), 0.04);
assert_checkequal(vec2var(core.model.rpar(2:$)), puma);
assert_checkequal(core.model.dep_ut, [%t %t]);
assert_checkequal(size(links), 2);
[feed, clock] = links(1:2);
assert_checkequal([feed.from; feed.to], [1 1 0; 2 1 1]);                  // q into the block
assert_checkequal(list(clock.from, clock.to, clock.ct), list([2 1 0], [2 1 1], [5 -1]));  // its clock

// On the Vandra palette, with its icon and label.
[functions, macros_dir] = libraryinfo("zrl_xcoslib");
clear pal;
load(fullfile(macros_dir, "Vandra.sod"));
at = find(pal.blockNames == "VANDRA_ANIM");
assert_checkequal(size(at, "*"), 1);
assert_checktrue(isfile(pal.icons(at)));
assert_checkequal(pal.style(at), below + "arm animation<BR>PUMA 560");

// ---- The dialog, driven by script -------------------------------------------------------------

// A user at the dialog: each call of scicos_getvalue takes the next answer (the expressions, or
// "cancel"), evaluates them in %scicos_context as the dialog does and returns their values.
funcprot(0);
function varargout = scicos_getvalue(title, labels, typ, ini)
    global answers asked;
    asked = asked + 1;
    answer = answers(1);
    answers(1) = null();
    if answer == "cancel" then
        varargout = list(%f);
        for k = 1:size(ini, "*")
            varargout($ + 1) = [];
        end
        varargout($ + 1) = ini;
        return
    end
    for name = fieldnames(%scicos_context)'
        execstr(name + " = %scicos_context(name);");
    end
    varargout = list(%t);
    for k = 1:size(answer, "*")
        varargout($ + 1) = evstr(answer(k));
    end
    varargout($ + 1) = answer(:);
endfunction
function message(text)
    global said;
    said = [said; text];
endfunction
funcprot(1);

function [x, messages, count] = run_dialog(block, replies)
    global answers asked said %scicos_prob;
    answers = replies;
    asked = 0;
    said = [];
    %scicos_prob = %f;
    x = VANDRA_ANIM("set", block);
    messages = said;
    count = asked;
endfunction

nolinks = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "", "", "", list(), 0, 0, [0 0 9.81]);
handmade = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    0, "", "", list(list("", 0.3, 0, 0, 0, 0), list("", 0.2, 0, 0, 0, 0)), 2, 0, [0 0 9.81]);
edited = puma;
edited.links(3).m = %nan;
%scicos_context = struct("rob", vandra_model("scara"), "nolinks", nolinks, "handmade", ..
    handmade, "edited", edited);

// Accepted: the robot and period inside, the ports of Naxis x 1.
[x, messages, count] = run_dialog(b, list(["rob"; "0.1"]));
assert_checkequal(list(messages, count), list([], 1));
assert_checkequal(x.graphics.exprs, ["rob"; "0.1"]);
assert_checkequal([x.model.in, x.model.in2], [4 1]);
[port, core] = inside(x);
assert_checkequal([port.model.out, core.model.in], [4 4]);
assert_checkequal(core.model.rpar, [0.1; var2vec(%scicos_context.rob)]);
assert_checkequal(core.graphics.exprs, ["rob"; "0.1"]);
assert_checkequal(x.graphics.style, below + "arm animation<BR>SCARA-type arm");
assert_checkequal(list(x.graphics.id, x.model.label), list("SCARA-type arm", "SCARA-type arm"));
// A hand-built robot is kept as the robot functions read it (vdr_read_robot), with its base and
// tool; a robot without a name is named by its number of links.
[x2, messages] = run_dialog(b, list(["handmade"; "0.1"]));
assert_checkequal(messages, []);
[port, core] = inside(x2);
read = vec2var(core.model.rpar(2:$));
assert_checkequal(list(typeof(read), read.n, read.base, read.tool), ..
    list("robot", 2, eye(4, 4), eye(4, 4)));
assert_checkequal(x2.graphics.style, below + "arm animation<BR>2 links");

global %scicos_prob;

// Refused: each with its message; the user then cancels, and the block is as it was.
refusals = list( ..
    list("5 + 1", "0.1", "VANDRA_ANIM: the robot description is refused: the robot must be a robot description such as vandra_model(""puma560""); got 6"), ..
    list("edited", "0.1", "VANDRA_ANIM: the robot description is refused: link 3: m (mass) must be finite; got %nan"), ..
    list("nolinks", "0.1", "VANDRA_ANIM: the robot has no links; there is no arm to draw"), ..
    list("rob", "0", "VANDRA_ANIM: the refresh period must be a positive number of seconds; got 0"), ..
    list("rob", "%inf", "VANDRA_ANIM: the refresh period must be a positive number of seconds; got %inf"), ..
    list("rob", "[1 2]", "VANDRA_ANIM: the refresh period must be a positive number of seconds; got a 1x2 matrix"));
for r = 1:size(refusals)
    [robot, period, expected] = refusals(r)(1:3);
    [z, messages, count] = run_dialog(x, list([robot; period], "cancel"));
    assert_checkequal(messages, expected);
    assert_checkequal(count, 2);
    assert_checkequal(z, x);
    assert_checktrue(%scicos_prob);   // an evaluation of the diagram fails
end
// Refused, then corrected by the user.
[z, messages, count] = run_dialog(x, list(["nolinks"; "0.1"], ["rob"; "0.25"]));
assert_checkequal(count, 2);
[port, core] = inside(z);
assert_checkequal(core.model.rpar(1), 0.25);
