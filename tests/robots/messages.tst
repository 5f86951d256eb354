// <-- CLI SHELL MODE -->
// The builders' messages that say what to do for the usual mistakes, word for word: a robot's
// name or a link where the robot goes, a link parameter asked of the robot (and the other way
// round), a convention or number of links changed by hand; and the warning for an angle beyond
// 2*pi, as one given in degrees would be, once per call, naming the link and the value.
exec(get_absolute_file_path("messages.tst") + "robot_helpers.sce", -1);

puma = vandra_model("puma560");
such_as = " must be a robot description such as vandra_model(""puma560"")";
// A robot's name where the robot goes; a link parameter of the robot as a whole, a robot
// parameter of a link; what vandra_set does not change by itself, and why.
calls = list( ..
    list("vandra_get(""puma560"", 2, ""m"")", ..
        "vandra_get: the first argument" + such_as + ", or a link; got ""puma560"""), ..
    list("vandra_set(""puma560"", 2, ""m"", 1)", ..
        "vandra_set: the first argument" + such_as + ", or a link; got ""puma560"""), ..
    list("vandra_robot(""puma560"")", "vandra_robot: links must be a list of links or a " + ..
        "robot description such as vandra_model(""puma560""); got ""puma560"""), ..
    list("vandra_nofriction(""puma560"")", "vandra_nofriction: the robot" + such_as + ..
        "; got ""puma560"""), ..
    list("vandra_nodrives(""puma560"")", "vandra_nodrives: the robot" + such_as + ..
        "; got ""puma560"""), ..
    list("vandra_nodrives(list(1, 2))", "vandra_nodrives: the robot" + such_as + ..
        "; got a list"), ..
    list("vandra_nodrives(vandra_link(a=1))", "vandra_nodrives: the robot" + such_as + ..
        "; got a link (vandra_link): vandra_robot(link) makes a robot of it"), ..
    list("vandra_ikine(vandra_link(a=1), eye(4, 4))", "vandra_ikine: the robot" + such_as + ..
        "; got a link (vandra_link): vandra_robot(link) makes a robot of it"), ..
    list("vandra_urdf_write(vandra_link(a=1), TMPDIR + ""/link.urdf"")", "vandra_urdf_write: " + ..
        "the robot" + such_as + "; got a link (vandra_link): vandra_robot(link) makes a " + ..
        "robot of it"), ..
    list("vandra_get(puma, ""m"")", "vandra_get: m is a parameter of a link: give the link " + ..
        "number, as in vandra_get(rob, 2, ""m"")"), ..
    list("vandra_set(puma, ""I"", eye(3, 3))", "vandra_set: I is a parameter of a link: give " + ..
        "the link number, as in vandra_set(rob, 2, ""I"", value)"), ..
    list("vandra_get(puma, 2, ""gravity"")", "vandra_get: gravity is a parameter of the " + ..
        "robot, not of a link, as in vandra_get(rob, ""gravity"")"), ..
    list("vandra_set(puma.links(1), ""tool"", eye(4, 4))", "vandra_set: tool is a parameter " + ..
        "of the robot, not of a link, as in vandra_set(rob, ""tool"", value)"), ..
    list("vandra_get(puma, ""weight"")", "vandra_get: unknown parameter ""weight""; the " + ..
        "parameters of a robot are n, dh, gravity, base, tool, name, manufacturer, comment, " + ..
        "and those of a link a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc, qlim"), ..
    list("vandra_set(puma, ""weight"", 1)", "vandra_set: unknown parameter ""weight""; the " + ..
        "parameters of a robot are gravity, base, tool, name, manufacturer, comment, and " + ..
        "those of a link a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc, qlim"), ..
    list("vandra_set(puma, ""dh"", 1)", "vandra_set: dh is not changed by itself: the " + ..
        "links'' numbers are written in one convention and describe another arm in the " + ..
        "other; vandra_model(name, ""modified"") gives a bundled arm in the modified " + ..
        "convention"), ..
    list("vandra_set(puma, 2, ""dh"", 1)", "vandra_set: dh is not changed by itself: the " + ..
        "links'' numbers are written in one convention and describe another arm in the " + ..
        "other; vandra_model(name, ""modified"") gives a bundled arm in the modified " + ..
        "convention"), ..
    list("vandra_set(puma, ""n"", 5)", "vandra_set: n is not changed by itself: it is the " + ..
        "number of links; give the links to vandra_robot"));
for c = 1:size(calls)
    assert_checkerror(calls(c)(1), calls(c)(2));
end
// r.dh = "modified" written by hand: refused by every robot function with what it means.
r = puma;
r.dh = "modified";
assert_checkerror("vandra_get(r, 1, ""m"")", "vandra_get: dh (convention) must be 0 " + ..
    "(standard) or 1 (modified), not a word; got ""modified"". Changing dh does not convert " + ..
    "the links: their numbers then describe another arm, unless they were written for that " + ..
    "convention (vandra_model(name, ""modified"") gives a bundled arm in it)");

// An angle beyond 2*pi warns once per call, with the link and the value: alpha, the offset and
// the limits of a revolute joint, theta of a prismatic one; not a prismatic joint's lengths.
beyond = " is beyond 2*pi: angles are in radians (";
warned = list( ..
    list("vandra_link(alpha=90);", "vandra_link: alpha (link twist) = 90" + beyond + ..
        "90 degrees is 1.5708 rad)"), ..
    list("vandra_link(alpha=90, offset=-30);", "vandra_link: alpha (link twist) = 90" + ..
        beyond + "90 degrees is 1.5708 rad)"), ..
    list("vandra_link(offset=-30);", "vandra_link: offset (joint offset) = -30" + beyond + ..
        "-30 degrees is -0.523599 rad)"), ..
    list("vandra_link(qlim=[-170 170]);", "vandra_link: qlim (joint limits) = [-170 170]" + ..
        beyond + "[-170 170] degrees is [-2.96706 2.96706] rad)"), ..
    list("vandra_link(joint=""prismatic"", theta=-90);", "vandra_link: theta (joint angle) = " + ..
        "-90" + beyond + "-90 degrees is -1.5708 rad)"), ..
    list("vandra_robot(list(vandra_link(a=1), l90, l90));", "vandra_robot: link 2: alpha " + ..
        "(link twist) = 90" + beyond + "90 degrees is 1.5708 rad)"), ..
    list("vandra_set(puma, 3, ""alpha"", -90);", "vandra_set: link 3: alpha (link twist) = " + ..
        "-90" + beyond + "-90 degrees is -1.5708 rad)"), ..
    list("vandra_set(vandra_link(), ""offset"", 45);", "vandra_set: offset (joint offset) = " + ..
        "45" + beyond + "45 degrees is 0.785398 rad)"));
warning("off");
l90 = vandra_link(alpha=90);
warning("on");
for k = 1:size(warned)
    assert_checkequal(rt_warnings(warned(k)(1)), warned(k)(2));
end
quiet = ["vandra_link(alpha=2*%pi, offset=-6.28, qlim=[-%inf 6]);", ..
    "vandra_link(joint=""prismatic"", offset=90, qlim=[0 500]);", ..
    "vandra_link(qlim=[-%inf %inf]);", "vandra_set(l90, ""m"", 1);", ..
    "vandra_model(""puma560"");", "vandra_set(puma, 3, ""alpha"", -%pi/2);"];
for k = 1:size(quiet, "*")
    assert_checkequal(rt_warnings(quiet(k)), []);
end
// The value is kept as given: a warning, not an error.
warning("off");
assert_checkequal(vandra_link(alpha=90).alpha, 90);
warning("on");
