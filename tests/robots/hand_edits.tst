// <-- CLI SHELL MODE -->
// Fields of builder-made robots and links changed by hand (Scilab assigns an existing field of a
// typed list without asking): every robot function reads them as vandra_set stores them, or
// refuses them with vandra_set's message naming the link and the parameter; the display shows
// what is read. New fields are refused at the assignment, naming the field and listing the
// fields there are, except those that the builders make now and older descriptions lack.
exec(get_absolute_file_path("hand_edits.tst") + "robot_helpers.sce", -1);

// Every robot function given the robot x, for the checks below: its result, or its message.
function outcome = outcome_of(instruction, x)
    ierr = execstr("outcome = " + instruction + ";", "errcatch");
    if ierr <> 0 then
        outcome = lasterror();
    end
endfunction
readers = ["vandra_get(x, 2, ""I"")", "vandra_get(x, ""gravity"")", ..
    "vandra_set(x, 1, ""m"", 1)", "vandra_set(x, ""name"", ""arm"")", "vandra_robot(x)", ..
    "vandra_nofriction(x)", "vandra_nodrives(x)"];
callers = ["vandra_get", "vandra_get", "vandra_set", "vandra_set", "vandra_robot", ..
    "vandra_nofriction", "vandra_nodrives"];

// The three principal values written into I by hand: read item by item, they would shift the
// drive parameters into the inertia (87.8 N m where vandra_set gives 32.3). The robot functions,
// and vandra itself, read them as the tensor that vandra_set stores.
puma = vandra_model("puma560");
set = vandra_set(puma, 2, "I", [1 2 3]);
r = puma;
r.links(2).I = [1 2 3];
X = [zeros(1, 6), ones(1, 12)];
assert_checkequal(vandra_get(r, 2, "I"), diag([1 2 3]));
warning("off");  // vandra_robot warns about the PUMA 560's published moments
assert_checkequal(vandra_robot(r), set);
assert_checkequal(vandra(vandra_robot(r), X), vandra(set, X));
warning("on");
assert_checkequal(vandra(r, X), vandra(set, X));
assert_checkequal(vandra_set(r, 3, "m", 5), vandra_set(set, 3, "m", 5));
assert_checkequal(vandra_nofriction(r), vandra_nofriction(set));
assert_checkequal(rt_console("disp(r)"), rt_console("disp(set)"));
assert_checkequal(rt_console("disp(r.links(2))"), rt_console("disp(set.links(2))"));
assert_checktrue(grep(rt_console("disp(r.links(2))"), "inertia I = [1 0 0; 0 2 0; 0 0 3]") <> []);

// Every parameter of a link changed by hand in another form that vandra_set takes: read as
// vandra_set stores it, by every function; a bad value: refused with vandra_set's message after
// "<function>: link 2: ", and shown as refused.
accepted = list( ..
    list("joint", "Prismatic", "d", 0), list("joint", 0), list("r", [0.1; 0.2; 0.3]), ..
    list("I", [1 2 3 0.1 0.2 0.3]), list("I", [2; 2; 3]), list("Tc", 0.2), ..
    list("Tc", [0.3; -0.1]), list("qlim", [-1; 1]), list("qlim", [0 %inf]), list("m", 4), ..
    list("a", -0.2), list("alpha", 0.7), list("offset", 0.1), list("Jm", 1e-3), ..
    list("G", -20), list("B", 0.01));
planar = vandra_model("planar2");
for k = 1:size(accepted)
    change = accepted(k);
    expected = planar;
    edited = planar;
    for j = 1:2:size(change)
        expected = vandra_set(expected, 2, change(j), change(j + 1));
        edited.links(2)(change(j)) = change(j + 1);
    end
    for c = 1:size(readers, "*")
        x = expected;
        want = outcome_of(readers(c), x);
        x = edited;
        assert_checkequal(outcome_of(readers(c), x), want);
    end
    assert_checkequal(rt_console("disp(edited)"), rt_console("disp(expected)"));
    assert_checkequal(vandra(vandra_robot(edited), X(1:6)), vandra(expected, X(1:6)));
end
refused = list( ..
    list("a", "x", "a (link length) must be a real number; got ""x"""), ..
    list("alpha", [1 2], "alpha (link twist) must be a real number; got a 1x2 matrix"), ..
    list("d", %nan, "d (link offset) must be finite; got %nan"), ..
    list("theta", 0.3, "theta (joint angle) is the variable of a revolute joint and must be " + ..
        "0; give a constant angle as offset; got 0.3"), ..
    list("joint", 2, "joint (joint type) must be ""revolute"" or ""prismatic"" (or 0 or 1); " + ..
        "got 2"), ..
    list("aux", "x", "aux (unused) must be a real number; got ""x"""), ..
    list("offset", %t, "offset (joint offset) must be a real number; got a boolean"), ..
    list("m", -3, "m (mass) must be 0 or more; got -3"), ..
    list("r", [1 2], "r (centre of mass) must be 3 real values; got a 1x2 matrix"), ..
    list("I", [1 -2 1], "I (inertia) must be positive semi-definite; its principal moments " + ..
        "are -2, 1, 1"), ..
    list("Jm", -1, "Jm (motor inertia) must be 0 or more; got -1"), ..
    list("G", "big", "G (gear ratio) must be a real number; got ""big"""), ..
    list("B", -0.5, "B (viscous friction) must be 0 or more; got -0.5"), ..
    list("Tc", [0.1 0.2], "Tc (Coulomb friction) must be 0 or more at positive velocity and 0 " + ..
        "or less at negative velocity; got [0.1,0.2]"), ..
    list("qlim", [1 -1], "qlim (joint limits) must be [lo hi] with lo <= hi, lo < %inf and " + ..
        "hi > -%inf; got [1,-1]"));
for k = 1:size(refused)
    [name, value, message] = refused(k)(1:3);
    x = planar;
    x.links(2)(name) = value;
    for c = 1:size(readers, "*")
        assert_checkequal(outcome_of(readers(c), x), callers(c) + ": link 2: " + message);
    end
    shown = rt_console("disp(x)");
    assert_checkequal(shown(1), "  robot description that vandra refuses: link 2: " + message);
    // The link alone is shown as refused too, and vandra_get and vandra_set of the link refuse it.
    l = x.links(2);
    assert_checkequal(rt_console("disp(l)")(1), ..
        "  link description that vandra_link refuses: " + message);
    assert_checkequal(outcome_of("vandra_get(x.links(2), ""a"")", x), "vandra_get: " + message);
    assert_checkequal(outcome_of("vandra_set(x.links(2), ""m"", 1)", x), "vandra_set: " + message);
end
// The example's other edits: r of two values and a negative mass.
for edit = list(list("r", [1 2], "r (centre of mass) must be 3 real values; got a 1x2 matrix"), ..
    list("m", -3, "m (mass) must be 0 or more; got -3"))
    x = puma;
    x.links(2)(edit(1)) = edit(2);
    assert_checkerror("vandra_get(x, 2, ""m"")", "vandra_get: link 2: " + edit(3));
end

// The robot's own fields changed by hand.
robot_edits = list( ..
    list("gravity", [0; 0; 9.81], ""), ..
    list("name", "renamed", ""), ..
    list("base", [0 -1 0 1; 1 0 0 2; 0 0 1 0; 0 0 0 1], ""), ..
    list("n", 1, "n (number of links) must be 2, the size of links; got 1"), ..
    list("n", [2 2], "n (number of links) must be 2, the size of links; got a 1x2 matrix"), ..
    list("dh", 2, "dh (convention) must be 0 (standard) or 1 (modified); got 2"), ..
    list("dh", "modified", "dh (convention) must be 0 (standard) or 1 (modified), not a " + ..
        "word; got ""modified"". Changing dh does not convert the links: their numbers then " + ..
        "describe another arm, unless they were written for that convention " + ..
        "(vandra_model(name, ""modified"") gives a bundled arm in it)"), ..
    list("gravity", [0 9.81], "gravity must be 3 real values; got a 1x2 matrix"), ..
    list("gravity", [0 %inf 0], "gravity must be finite; got [0,%inf,0]"), ..
    list("comment", 3, "comment must be a single string; got 3"), ..
    list("base", eye(3, 3), "base must be a 4x4 homogeneous transform; got a 3x3 matrix"), ..
    list("tool", [eye(3, 3), [0; 0; 0.1]; 0 0 0.5 1], "tool must have the last row [0 0 0 1]; " + ..
        "got [0,0,0.5,1]"));
for k = 1:size(robot_edits)
    [name, value, message] = robot_edits(k)(1:3);
    x = planar;
    x(name) = value;
    for c = 1:size(readers, "*")
        got = outcome_of(readers(c), x);
        if message == "" then
            y = vandra_set(planar, name, value);
            x_was = x;
            x = y;
            assert_checkequal(got, outcome_of(readers(c), x));
            x = x_was;
        else
            assert_checkequal(got, callers(c) + ": " + message);
        end
    end
end
// The usual mistake with n: a link appended without counting it.
x = planar;
x.links($ + 1) = vandra_link(a=0.5, m=1);
assert_checkerror("vandra_get(x, 3, ""m"")", ..
    "vandra_get: n (number of links) must be 3, the size of links; got 2");

// New fields: refused at the assignment, whatever the value, naming the field and listing the
// fields there are (Scilab alone would say "Submatrix incorrectly defined.").
robot_fields = "name, manufacturer, comment, links, n, dh, gravity, base, tool";
link_fields = "a, alpha, d, theta, joint, aux, offset, m, r, I, Jm, G, B, Tc, qlim";
unknown_robot = "robot description: unknown field ""gravty""; the fields are " + robot_fields;
unknown_link = "link description: unknown field ""mass""; the fields are " + link_fields;
values = list([0 0 9.81], "x", %t, list(1), int8(1), %s, sparse(1), struct("a", 1), {1}, ..
    sin, vandra_link(), planar, 1:$, [], zeros(1, 1, 2));
for k = 1:size(values)
    v = values(k);
    x = planar;
    assert_checkequal(execstr("x.gravty = v", "errcatch"), 10000);
    assert_checkerror("y = x; y.gravty = v", unknown_robot);
    assert_checkequal(x, planar);
    l = vandra_link();
    assert_checkerror("m = l; m.mass = v", unknown_link);
    assert_checkerror("y = x; y.links(2).mass = v", unknown_link);
    assert_checkequal(x, planar);
end
assert_checkerror("y = x; y.Base = eye(4, 4)", "robot description: unknown field ""Base""; " + ..
    "the fields are " + robot_fields);

// A description of the first toolbox versions, without base and tool (and links without
// limits), works with every function as the same robot made now; base, tool and qlim are added
// to it by assignment, checked.
fields = ["vlink", "a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", "Jm", ..
    "G", "B", "Tc"];
function l = old_link(a, m)
    l = tlist(fields, a, 0, 0, 0, 0, 0, 0, m, [-a/2 0 0], zeros(3, 3), 0, 0, 0, [0 0]);
endfunction
old = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "old", "", "", list(old_link(1, 2), old_link(0.5, 1)), 2, 0, [0 9.81 0]);
now = vandra_robot(list(vandra_link(a=1, m=2, r=[-0.5 0 0]), vandra_link(a=0.5, m=1, ..
    r=[-0.25 0 0])), gravity=[0 9.81 0], name="old");
for c = 1:size(readers, "*")
    x = now;
    want = outcome_of(readers(c), x);
    x = old;
    assert_checkequal(outcome_of(readers(c), x), want);
end
assert_checkequal(rt_console("disp(old)"), rt_console("disp(now)"));
assert_checkequal(rt_console("disp(old.links(1))"), rt_console("disp(now.links(1))"));
assert_checkequal(vandra(old, X(1:6)), vandra(now, X(1:6)));
turned = [0 -1 0 0; 1 0 0 0; 0 0 1 0.5; 0 0 0 1];
x = old;
x.base = turned;
assert_checkequal(getfield(1, x), getfield(1, now));
assert_checkequal(list(x.base, x.tool), list(turned, eye(4, 4)));
assert_checkequal(vandra_robot(x), vandra_set(now, "base", turned));
x = old;
x.tool = turned;
assert_checkequal(vandra_robot(x), vandra_set(now, "tool", turned));
x = old;
assert_checkerror("y = x; y.base = [2 * eye(3, 3), zeros(3, 1); 0 0 0 1]", "base must have an " + ..
    "orthonormal rotation T(1:3, 1:3): R''*R differs from eye(3, 3) by 3, more than 1e-9");
assert_checkequal(x, old);
l = old_link(1, 2);
l.qlim = [-1 2];
assert_checkequal(l, vandra_link(a=1, m=2, r=[-0.5 0 0], qlim=[-1 2]));
l = old_link(1, 2);
assert_checkerror("m = l; m.qlim = [2 1]", "qlim (joint limits) must be [lo hi] with lo <= hi, " + ..
    "lo < %inf and hi > -%inf; got [2,1]");
assert_checkerror("m = l; m.limits = [1 2]", "link description: unknown field ""limits""; the " + ..
    "fields are " + link_fields);
// A hand-built description may get base and tool too (the natives read them by name).
hand = tlist(["robot", "name", "maker", "comment", "links", "n", "dh", "gravity"], "hand", "", ..
    "", list(rt_hand_link(rt_random_parameters())), 1, 0, [0 0 9.81]);
hand.tool = turned;
assert_checkequal(getfield(1, hand), ["robot", "name", "maker", "comment", "links", "n", "dh", ..
    "gravity", "tool"]);
assert_checkequal(vandra_get(hand, "tool"), turned);
assert_checkequal(vandra_get(hand, "base"), eye(4, 4));
assert_checkerror("y = hand; y.colour = 1", "robot description: unknown field ""colour""; the " + ..
    "fields are name, maker, comment, links, n, dh, gravity, tool, base");

// A robot without links, as vandra takes it, is read as such (vandra_robot makes none).
empty = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], "", ..
    "", "", list(), 0, 0, [0 0 9.81]);
assert_checkequal(vandra_get(empty, "n"), 0);
assert_checkequal(rt_console("disp(empty)"), "  robot: 0 joints, standard DH, gravity [0 0 9.81]");
assert_checkequal(vandra_nofriction(empty).links, list());
assert_checkerror("vandra_robot(empty)", "vandra_robot: links must hold at least one link");
