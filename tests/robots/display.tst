// <-- CLI SHELL MODE -->
// What a robot description and a link show when displayed (disp, or typing the name): the
// overloads %robot_p and %vlink_p, also for hand-built and for refused descriptions.
exec(get_absolute_file_path("display.tst") + "robot_helpers.sce", -1);

first = vandra_link(a=0.5, alpha=%pi / 2, m=2, r=[-0.25 0 0], I=[0.1 0.2 0.3], Jm=2e-4, ..
    G=-62.5, B=1.5e-3, Tc=[0.4 -0.35]);
second = vandra_link(joint="prismatic", theta=-%pi / 2, offset=0.1, m=1.5);
rob = vandra_robot(list(first, second), dh="modified", gravity=[0 0 -9.81], name="slider arm", ..
    manufacturer="workshop", comment="two joints");
// A title, the comment, a row per joint with its variable q<k> in its column, then the drives.
shown = [
    "  robot ""slider arm"" (workshop): 2 joints, modified DH, gravity [0 0 -9.81]"
    "  two joints"
    "  joint  type       a    alpha   d   theta    offset  mass"
    "  1      revolute   0.5  1.5708  0   q1       0       2"
    "  2      prismatic  0    0       q2  -1.5708  0.1     1.5"
    "  joint  Jm      G      B       Tc+  Tc-"
    "  1      0.0002  -62.5  0.0015  0.4  -0.35"
    "  2      0       0      0       0    0"];
assert_checkequal(rt_console("disp(rob)"), shown);
assert_checkequal(rt_console("%robot_p(rob)"), shown);

// A link alone, on four lines.
assert_checkequal(rt_console("disp(rob.links(1))"), [
    "  revolute link: a = 0.5, alpha = 1.5708, d = 0, theta = q, offset = 0"
    "  mass m = 2, centre of mass r = [-0.25 0 0]"
    "  inertia I = [0.1 0 0; 0 0.2 0; 0 0 0.3]"
    "  drive: Jm = 0.0002, G = -62.5, B = 0.0015, Tc = [0.4 -0.35]"]);
assert_checkequal(rt_console("disp(second)"), [
    "  prismatic link: a = 0, alpha = 0, d = q, theta = -1.5708, offset = 0.1"
    "  mass m = 1.5, centre of mass r = [0 0 0]"
    "  inertia I = [0 0 0; 0 0 0; 0 0 0]"
    "  drive: Jm = 0, G = 0, B = 0, Tc = [0 0]"]);

// Without drives, without texts, one joint: no drive table, no comment line.
assert_checkequal(rt_console("disp(vandra_robot(vandra_link(a=1)))"), [
    "  robot: 1 joint, standard DH, gravity [0 0 9.81]"
    "  joint  type      a  alpha  d  theta  offset  mass"
    "  1      revolute  1  0      0  q1     0       0"]);

// A hand-built robot shows the values vandra uses: link 2's empty mass is link 1's.
hand = rt_hand_robot(list( ..
    list("link", 1, 0, 0, 0, 0, 0, 0, 2, [-0.5 0 0], zeros(3, 3), 0, 0, 0, [0 0]), ..
    list("link", 0.8, 0, 0, 0, 0, 0, 0, [])), 0, [0 9.81 0]);
assert_checkequal(rt_console("disp(hand)"), [
    "  robot ""hand-built"": 2 joints, standard DH, gravity [0 9.81 0]"
    "  joint  type      a    alpha  d  theta  offset  mass"
    "  1      revolute  1    0      0  q1     0       2"
    "  2      revolute  0.8  0      0  q2     0       2"
    "  vandra reads this hand-built description differently from how it looks:"
    "    link 2: item 9 (m) is empty: it reads as the previous link''s value"
    "    link 2: items 10 to 15 (r to Tc) are missing: they read as the previous link''s values"]);

// What vandra refuses is shown item by item, with the reason; displaying never fails.
refused = hand;
refused(7) = 2;
assert_checkequal(rt_console("disp(refused)"), [
    "  robot description that vandra refuses: item 7 (convention) must be 0 (standard) or " + ..
    "1 (modified); got 2"
    "  item 2 (name): ""hand-built"""
    "  item 3 (manufacturer): """""
    "  item 4 (comment): """""
    "  item 5 (links): a list"
    "  item 6 (n): 2"
    "  item 7 (dh): 2"
    "  item 8 (gravity): a 1x3 matrix"]);
spoilt = second;
spoilt.m = "heavy";
text_lines = rt_console("disp(spoilt)");
assert_checkequal(text_lines(1), "  link description that vandra_link refuses: m (mass) " + ..
    "must be a real number; got ""heavy""");
assert_checkequal(text_lines([9 10]), ["  item 9 (m): ""heavy"""; "  item 10 (r): a 1x3 matrix"]);
for broken = list(tlist(["robot", "a"], 1), tlist(["robot"]), tlist(["vlink", "a"], 1))
    text_lines = rt_console("disp(broken)");
    assert_checktrue(size(text_lines, "*") >= 1);
end

// Inside a list Scilab shows a typed list by its fields (no overload is called there); the
// element on its own shows the summary.
text_lines = rt_console("disp(list(rob))");
assert_checktrue(grep(text_lines, "[robot] tlist with fields:") <> []);
assert_checkequal(rt_console("L = list(rob); disp(L(1))"), shown);
