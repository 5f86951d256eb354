// <-- CLI SHELL MODE -->
// vandra_link and vandra_robot: what they store, in the items vandra reads, and that vandra gives
// the same torques, bit for bit, as for the same robot written out by hand.
exec(get_absolute_file_path("builders.tst") + "robot_helpers.sce", -1);

fields = ["vlink", "a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", "Jm", ..
    "G", "B", "Tc", "qlim"];

// Every parameter has a default: 0, a revolute joint, no mass, no inertia, no drive, no joint
// limits.
assert_checkequal(vandra_link(), tlist(fields, 0, 0, 0, 0, 0, 0, 0, 0, [0 0 0], zeros(3, 3), ..
    0, 0, 0, [0 0], [-%inf %inf]));

// Each named parameter lands in its own item, in vandra's order, and reads back by name.
l = vandra_link(a=0.1, alpha=0.2, d=0.3, offset=0.4, m=0.5, r=[0.6 0.7 0.8], ..
    I=[2 0.1 0.2; 0.1 2.5 0.3; 0.2 0.3 3], Jm=0.9, G=-10, B=1.1, Tc=[1.2 -1.3], qlim=[-2 1.5]);
assert_checkequal(typeof(l), "vlink");
assert_checkequal(getfield(1, l), fields);
values = list(0.1, 0.2, 0.3, 0, 0, 0, 0.4, 0.5, [0.6 0.7 0.8], ..
    [2 0.1 0.2; 0.1 2.5 0.3; 0.2 0.3 3], 0.9, -10, 1.1, [1.2 -1.3], [-2 1.5]);
for k = 1:size(values)
    assert_checkequal(l(k + 1), values(k));
    assert_checkequal(l(fields(k + 1)), values(k));
end
assert_checkequal(l.m, 0.5);
assert_checkequal(l.Tc, [1.2 -1.3]);

// The forms each parameter takes, and what is stored.
T = [4 0.1 0.2; 0.1 5 0.3; 0.2 0.3 6];
forms = list( ..
    list("joint", "revolute", 0), list("joint", "Prismatic", 1), list("joint", "PRISMATIC", 1), ..
    list("joint", 0, 0), list("joint", 1, 1), ..
    list("r", [1; 2; 3], [1 2 3]), list("r", [1 2 3], [1 2 3]), ..
    list("I", [4 5 6], diag([4 5 6])), list("I", [4; 5; 6], diag([4 5 6])), ..
    list("I", [4 5 6 0.1 0.3 0.2], T), list("I", [4 5 6 0.1 0.3 0.2]', T), list("I", T, T), ..
    list("Tc", [0.5 -0.25], [0.5 -0.25]), list("Tc", [0.5; -0.25], [0.5 -0.25]), ..
    list("Tc", 0.5, [0.5 -0.5]), list("Tc", 0, [0 0]), ..
    list("G", -62.5, -62.5), list("m", 0, 0), list("alpha", -%pi, -%pi), ..
    list("qlim", [-1; 2], [-1 2]), list("qlim", [0 %inf], [0 %inf]), list("qlim", [1 1], [1 1]));
for k = 1:size(forms)
    [name, given, stored] = (forms(k)(1), forms(k)(2), forms(k)(3));
    execstr("built = vandra_link(" + name + " = given);");
    assert_checkequal(built(name), stored);
end
// A scalar Tc stores +0 at negative velocity, not -0.
zero_tc = vandra_link(Tc=0);
assert_checkequal(1 ./ zero_tc.Tc, [%inf %inf]);

// The robot description: the fields and items vandra reads, every default.
rob = vandra_robot(list(l, vandra_link(a=1)));
assert_checkequal(typeof(rob), "robot");
assert_checkequal(getfield(1, rob), ["robot", "name", "manufacturer", "comment", "links", "n", ..
    "dh", "gravity", "base", "tool"]);
assert_checkequal(list(rob(2), rob(3), rob(4), rob(6), rob(7), rob(8), rob(9), rob(10)), ..
    list("", "", "", 2, 0, [0 0 9.81], eye(4, 4), eye(4, 4)));
assert_checkequal(rob(5), list(l, vandra_link(a=1)));
named = vandra_robot(list(l), dh="modified", gravity=[1; 2; 3], name="arm", ..
    manufacturer="maker", comment="note");
assert_checkequal(list(named.name, named.manufacturer, named.comment, named.n, named.dh, ..
    named.gravity), list("arm", "maker", "note", 1, 1, [1 2 3]));
conventions = list(list("standard", 0), list("modified", 1), list("Modified", 1), list(0, 0), ..
    list(1, 1));
for k = 1:size(conventions)
    assert_checkequal(vandra_robot(l, dh=conventions(k)(1)).dh, conventions(k)(2));
end
// One link needs no list; links may be named too.
assert_checkequal(vandra_robot(l), vandra_robot(list(l)));
assert_checkequal(vandra_robot(links=list(l), dh=1), vandra_robot(list(l), dh=1));

// Random valid robots of one to six links: the builders' robot gives exactly the torques of the
// same robot written out by hand, in both conventions, so vandra never refuses it; and its links
// hold, item by item, the values of the hand-built ones.
rand("seed", 11);
for trial = 1:150
    n = 1 + floor(6 * rand());
    hand = list();
    built = list();
    for k = 1:n
        p = rt_random_parameters();
        hand(k) = rt_hand_link(p);
        built(k) = rt_built_link(p);
    end
    dh = bool2s(rand() < 0.5);
    g = 20 * rand(1, 3) - 10;
    rob = vandra_robot(built, dh=dh, gravity=g);
    X = 2 * rand(4, 3 * n) - 1;
    X(1, 2 * n + 1:3 * n) = 0;  // one sample at rest: the Coulomb terms drop out
    assert_checkequal(vandra(rob, X), vandra(rt_hand_robot(hand, dh, g), X));
    for k = 1:n
        for item = 2:15
            assert_checkequal(matrix(rob.links(k)(item), 1, -1), matrix(hand(k)(item), 1, -1));
        end
    end
end

// A hand-built robot, or hand-built links, become links like those of vandra_link: with an
// empty item, the value of the link before, as vandra reads it.
p1 = rt_random_parameters();
p1.joint = 0; p1.theta = 0;
p2 = rt_random_parameters();
p2.joint = 0; p2.theta = 0;
first = rt_hand_link(p1);
second = rt_hand_link(p2);
second(9) = [];   // the mass of link 1
second(13) = [];  // the gear ratio of link 1
hand = rt_hand_robot(list(first, second), 1, [0 0 9.81]);
hand.name = "copied";
converted = vandra_robot(hand);
assert_checkequal(typeof(converted(5)(2)), "vlink");
assert_checkequal(list(converted.links(2).m, converted.links(2).G), list(p1.m, p1.G));
assert_checkequal(list(converted.name, converted.dh, converted.gravity), list("copied", 1, ..
    [0 0 9.81]));
X = 2 * rand(6, 6) - 1;
assert_checkequal(vandra(converted, X), vandra(hand, X));
assert_checkequal(vandra(vandra_robot(hand(5), dh=1), X), vandra(hand, X));
// Named arguments override what the description held.
assert_checkequal(vandra_robot(hand, name="other", dh=0).name, "other");
assert_checkequal(vandra_robot(hand, name="other", dh=0).dh, 0);
// A mix of built and hand-built links; the hand-built one after a built link takes its values.
mixed = vandra_robot(list(vandra_link(a=1, m=2), list("link", [], 0, 0, 0, 0, 0, 0, [])));
assert_checkequal(list(mixed.links(2).a, mixed.links(2).m), list(1, 2));
