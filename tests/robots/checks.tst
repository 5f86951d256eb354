// <-- CLI SHELL MODE -->
// Every check of the builders: a table of bad values per parameter, each refused with a message
// that names the parameter (and the link, where there is one) and what was given, through
// vandra_link, vandra_set and vandra_robot alike; and the warning for principal moments of
// inertia that no rigid body has.
exec(get_absolute_file_path("checks.tst") + "robot_helpers.sce", -1);

must_be_real = " must be a real number; got ";
I_forms = " must be a 3x3 matrix, 6 values [Ixx Iyy Izz Ixy Iyz Ixz] or 3 principal values; got ";
joint_words = " must be ""revolute"" or ""prismatic"" (or 0 or 1); got ";
limits_order = " must be [lo hi] with lo <= hi, lo < %inf and hi > -%inf; got ";
// parameter, bad value, the message after the parameter's label
bad = list( ..
    list("a", "x", must_be_real + """x"""), ..
    list("a", [1 2], must_be_real + "a 1x2 matrix"), ..
    list("a", [], must_be_real + "[]"), ..
    list("alpha", 1 + %i, must_be_real + "a complex number"), ..
    list("d", int8(1), must_be_real + "an integer of type int8"), ..
    list("theta", %t, must_be_real + "a boolean"), ..
    list("offset", list(1), must_be_real + "a list"), ..
    list("offset", ones(1, 1, 2), must_be_real + "a 1x1x2 matrix"), ..
    list("m", %nan, " must be finite; got %nan"), ..
    list("m", -%inf, " must be finite; got -%inf"), ..
    list("m", -2, " must be 0 or more; got -2"), ..
    list("Jm", -1e-3, " must be 0 or more; got -0.001"), ..
    list("B", -1, " must be 0 or more; got -1"), ..
    list("G", %inf, " must be finite; got %inf"), ..
    list("G", [1 2], must_be_real + "a 1x2 matrix"), ..
    list("r", [1 2], " must be 3 real values; got a 1x2 matrix"), ..
    list("r", ones(3, 3), " must be 3 real values; got a 3x3 matrix"), ..
    list("r", ones(1, 3, 2), " must be 3 real values; got a 1x3x2 matrix"), ..
    list("r", "0 0 0", " must be 3 real values; got ""0 0 0"""), ..
    list("r", [1 %nan 3], " must be finite; got [1,%nan,3]"), ..
    list("I", [1 2], I_forms + "a 1x2 matrix"), ..
    list("I", ones(1, 9), I_forms + "a 1x9 matrix"), ..
    list("I", [1 2 3] * %i, I_forms + "a complex 1x3 matrix"), ..
    list("I", [1 %inf 1], " must be finite; got [1,%inf,1]"), ..
    list("I", [1 0 0; 0 1 0; 0.1 0 1], " must be symmetric; got [1,0,0;0,1,0;0.1,0,1]"), ..
    list("I", [1 -2 1], " must be positive semi-definite; its principal moments are -2, 1, 1"), ..
    list("I", [1 1 1 2 0 0], ..
        " must be positive semi-definite; its principal moments are -1, 1, 3"), ..
    list("Tc", [1 2 3], " must be 2 real values (at positive and at negative velocity) or " + ..
        "one; got a 1x3 matrix"), ..
    list("Tc", [0.1 0.2], " must be 0 or more at positive velocity and 0 or less at negative " + ..
        "velocity; got [0.1,0.2]"), ..
    list("Tc", -0.1, " must be 0 or more at positive velocity and 0 or less at negative " + ..
        "velocity; got [-0.1,0.1]"), ..
    list("Tc", [0 %nan], " must be finite; got [0,%nan]"), ..
    list("joint", "rotary", joint_words + """rotary"""), ..
    list("joint", 2, joint_words + "2"), ..
    list("joint", 0.5, joint_words + "0.5"), ..
    list("joint", %nan, joint_words + "%nan"), ..
    list("joint", ["revolute" "prismatic"], joint_words + "a 1x2 matrix of strings"), ..
    list("qlim", [1 2 3], " must be 2 real values [lo hi]; got a 1x3 matrix"), ..
    list("qlim", ones(2, 2), " must be 2 real values [lo hi]; got a 2x2 matrix"), ..
    list("qlim", "-1 1", " must be 2 real values [lo hi]; got ""-1 1"""), ..
    list("qlim", [-1 1] * %i, " must be 2 real values [lo hi]; got a complex 1x2 matrix"), ..
    list("qlim", [%nan 1], " must not be NaN; got [%nan,1]"), ..
    list("qlim", [1 -1], limits_order + "[1,-1]"), ..
    list("qlim", [%inf %inf], limits_order + "[%inf,%inf]"), ..
    list("qlim", [-%inf -%inf], limits_order + "[-%inf,-%inf]"));
labels = ["a", "a (link length)"; "alpha", "alpha (link twist)"; "d", "d (link offset)"; ..
    "theta", "theta (joint angle)"; "offset", "offset (joint offset)"; "m", "m (mass)"; ..
    "Jm", "Jm (motor inertia)"; "B", "B (viscous friction)"; "G", "G (gear ratio)"; ..
    "r", "r (centre of mass)"; "I", "I (inertia)"; "Tc", "Tc (Coulomb friction)"; ..
    "joint", "joint (joint type)"; "qlim", "qlim (joint limits)"];

good = vandra_link(a=0.3, m=1);
rob = vandra_robot(list(good, good));
for k = 1:size(bad)
    [name, value, tail] = (bad(k)(1), bad(k)(2), bad(k)(3));
    label = labels(labels(:, 1) == name, 2);
    // as an argument of vandra_link
    assert_checkerror("vandra_link(" + name + " = value)", "vandra_link: " + label + tail);
    // as a change of a link and of link 2 of a robot; nothing is assigned
    assert_checkerror("vandra_set(good, name, value)", "vandra_set: " + label + tail);
    changed = "untouched";
    assert_checkequal(execstr("changed = vandra_set(rob, 2, name, value)", "errcatch") <> 0, %t);
    assert_checkequal(changed, "untouched");
    assert_checkerror("vandra_set(rob, 2, name, value)", "vandra_set: link 2: " + label + tail);
    // written into a link by hand, then given to vandra_robot
    spoilt = good;
    spoilt(name) = value;
    assert_checkerror("vandra_robot(list(good, spoilt))", "vandra_robot: link 2: " + label + tail);
    // the same value in the item of a hand-built link (where it takes the place of the item)
    item = find(name == ["a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", ..
        "Jm", "G", "B", "Tc"]) + 1;
    if type(value) == 1 & isreal(value) & size(size(value), "*") == 2 & ..
        and(size(value, "*") == [1 3 9 2]) then
        hand = list("link", 0.3, 0, 0, 0, 0, 0, 0, 1, [0 0 0], zeros(3, 3), 0, 0, 0, [0 0]);
        hand(item) = value;
        assert_checkerror("vandra_robot(list(good, hand))", ..
            "vandra_robot: link 2: " + label + tail);
    end
end

// The joint variable's own slot is not read by vandra, so it must stay 0.
theta_unused = "theta (joint angle) is the variable of a revolute joint and must be 0; give a " + ..
    "constant angle as offset; got 0.3";
d_unused = "d (link offset) is the variable of a prismatic joint and must be 0; give a " + ..
    "constant length as offset; got 0.2";
assert_checkerror("vandra_link(theta=0.3)", "vandra_link: " + theta_unused);
assert_checkerror("vandra_link(joint=""prismatic"", d=0.2)", "vandra_link: " + d_unused);
slider = vandra_robot(list(good, vandra_link(joint=1, theta=0.3)));
assert_checkerror("vandra_set(slider, 2, ""joint"", 0)", "vandra_set: link 2: " + theta_unused);
assert_checkerror("vandra_set(rob, 1, ""theta"", 0.3)", "vandra_set: link 1: " + theta_unused);
assert_checkerror("vandra_robot(list(list(""link"", 0, 0, 0.2, 0, 1)))", ..
    "vandra_robot: link 1: " + d_unused);

// Arguments: by name only, known names only.
link_names = "a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc, qlim";
robot_names = "links, dh, gravity, gravity_world, base, tool, name, manufacturer, comment";
arguments = list( ..
    list("vandra_link(mass=2)", ..
        "vandra_link: unknown argument mass; the arguments are " + link_names), ..
    list("vandra_link(q_offset=1, Mass=2)", ..
        "vandra_link: unknown argument Mass, q_offset; the arguments are " + link_names), ..
    list("vandra_link(2)", ..
        "vandra_link: arguments must be given by name, as in vandra_link(a=0.5, m=2)"), ..
    list("vandra_link(0.3, m=2)", ..
        "vandra_link: arguments must be given by name, as in vandra_link(a=0.5, m=2)"), ..
    list("vandra_robot(good, 1)", "vandra_robot: arguments must be given by name, as in " + ..
        "vandra_robot(links, dh=""modified"")"), ..
    list("vandra_robot(good, convention=1)", ..
        "vandra_robot: unknown argument convention; the arguments are " + robot_names), ..
    list("vandra_robot()", ..
        "vandra_robot: the links are missing, as in vandra_robot(list(l1, l2))"), ..
    list("vandra_robot(dh=1)", ..
        "vandra_robot: the links are missing, as in vandra_robot(list(l1, l2))"), ..
    list("vandra_robot(3)", "vandra_robot: links must be a list of links; got 3"), ..
    list("vandra_robot(list())", "vandra_robot: links must hold at least one link"), ..
    list("vandra_robot(list(good, 3))", ..
        "vandra_robot: link 2: not a link description (a list); got 3"), ..
    list("vandra_robot(list(good, list(""link"", ""x"")))", ..
        "vandra_robot: link 2: item 2 must be a real matrix; got ""x"""), ..
    list("vandra_robot(list(list(""link"", 1, int8(2))))", ..
        "vandra_robot: link 1: item 3 must be a real matrix; got an integer of type int8"), ..
    list("vandra_robot(list(good, list(""link"", ones(1, 27))))", ..
        "vandra_robot: link 2: fills more than 26 parameter slots"), ..
    list("vandra_robot(list(tlist([""vlink"", ""a""], 1)))", ..
        "vandra_robot: link 1: not a link made by vandra_link: its fields are a; those of " + ..
        "vandra_link are a, alpha, d, theta, joint, aux, offset, m, r, I, Jm, G, B, Tc, qlim"), ..
    list("vandra_robot(good, dh=""craig"")", "vandra_robot: dh (convention) must be " + ..
        """standard"" or ""modified"" (or 0 or 1); got ""craig"""), ..
    list("vandra_robot(good, dh=2)", "vandra_robot: dh (convention) must be " + ..
        """standard"" or ""modified"" (or 0 or 1); got 2"), ..
    list("vandra_robot(good, gravity=[0 9.81])", ..
        "vandra_robot: gravity must be 3 real values; got a 1x2 matrix"), ..
    list("vandra_robot(good, gravity=""down"")", ..
        "vandra_robot: gravity must be 3 real values; got ""down"""), ..
    list("vandra_robot(good, gravity=[0 %nan 1])", ..
        "vandra_robot: gravity must be finite; got [0,%nan,1]"), ..
    list("vandra_robot(good, name=1)", "vandra_robot: name must be a single string; got 1"), ..
    list("vandra_robot(good, manufacturer=[""a"" ""b""])", ..
        "vandra_robot: manufacturer must be a single string; got a 1x2 matrix of strings"), ..
    list("vandra_robot(good, comment=list())", ..
        "vandra_robot: comment must be a single string; got a list"), ..
    list("vandra_robot(tlist([""robot"", ""a""], 1))", ..
        "vandra_robot: the robot description has 2 items; at least 8 expected"), ..
    list("vandra_robot(rt_hand_robot(list(), 0, [0 0 9.81]))", ..
        "vandra_robot: links must hold at least one link"), ..
    list("vandra_model(""puma"")", "vandra_model: unknown model ""puma""; the models are " + ..
        """puma560"", ""stanford"", ""scara"", ""planar2"""), ..
    list("vandra_model()", "vandra_model: the model name is missing; the models are " + ..
        """puma560"", ""stanford"", ""scara"", ""planar2"""), ..
    list("vandra_model(560)", "vandra_model: the model name must be a single string; got 560"), ..
    list("vandra_model(""scara"", ""craig"")", "vandra_model: dh (convention) must be " + ..
        """standard"" or ""modified"" (or 0 or 1); got ""craig"""));
for k = 1:size(arguments)
    assert_checkerror(arguments(k)(1), arguments(k)(2));
end
// Item 6 of a hand-built robot beyond its links, as vandra refuses it.
hand = rt_hand_robot(list(rt_hand_link(rt_random_parameters())), 0, [0 0 9.81]);
hand(6) = 3;
assert_checkerror("vandra_robot(hand)", "vandra_robot: item 6 (number of links) must be 0 " + ..
    "to 1, the number of links in item 5; got 3");

// Principal moments that no rigid body has (the largest above the sum of the others) are
// published for the PUMA 560: a warning naming the link, not an error; the robot is built.
impossible = " the principal moments of inertia %s break the triangle inequality (the largest " + ..
    "exceeds the sum of the other two): no rigid body has them";
first = vandra_link(alpha=%pi / 2, I=[0 0.35 0]);          // about the joint axis only
third = vandra_link(a=0.0203, m=4.8, I=[0.066 0.086 0.0125]);
rod = vandra_link(a=1, m=1, I=[0 1 1]);                     // a thin rod: on the bound
assert_checkequal(rt_warnings("vandra_link(I=[0 0.35 0]);"), []);
assert_checkequal(rt_warnings("arm = vandra_robot(list(first, rod, third));"), ..
    [msprintf("vandra_robot: link 1:" + impossible, "0, 0, 0.35"); ..
    msprintf("vandra_robot: link 3:" + impossible, "0.0125, 0.066, 0.086")]);
arm = vandra_robot(list(first, rod, third));
assert_checkequal(arm.links(3).I, diag([0.066 0.086 0.0125]));
assert_checkequal(rt_warnings("vandra_set(arm, 2, ""I"", [1 1 2]);"), []);
assert_checkequal(rt_warnings("vandra_set(arm, 2, ""I"", [1 1 2.5]);"), ..
    msprintf("vandra_set: link 2:" + impossible, "1, 1, 2.5"));
assert_checkequal(rt_warnings("vandra_set(arm, 3, ""m"", 5);"), []);  // only a change of I warns
// Moments on the bound given in a turned frame: the rounding of the turn must not warn.
c = cos([0.1 0.2 0.3]);
s = sin([0.1 0.2 0.3]);
turn = [c(1) -s(1) 0; s(1) c(1) 0; 0 0 1] * [1 0 0; 0 c(2) -s(2); 0 s(2) c(2)] * ..
    [c(3) -s(3) 0; s(3) c(3) 0; 0 0 1];
turned = vandra_link(a=1, m=1, I=turn * diag([1 1 2]) * turn');
assert_checkequal(rt_warnings("vandra_robot(list(turned, rod));"), []);
assert_checkequal(rt_warnings("vandra_set(arm, 2, ""I"", turn * diag([0 1 1]) * turn'');"), []);
assert_checkequal(rt_warnings("vandra_model(""puma560"");"), []);   // documented with its data
assert_checkequal(rt_warnings("vandra_model(""puma560"", ""modified"");"), []);
