// <-- CLI SHELL MODE -->
// vandra_get and vandra_set: one parameter of one link, read as vandra uses it and changed with
// the checks of vandra_link.
exec(get_absolute_file_path("accessors.tst") + "robot_helpers.sce", -1);

parameters = ["a", "alpha", "d", "theta", "joint", "offset", "m", "r", "I", "Jm", "G", "B", "Tc"];
rand("seed", 5);
p = list(rt_random_parameters(), rt_random_parameters(), rt_random_parameters());
links = list(rt_built_link(p(1)), rt_built_link(p(2)), rt_built_link(p(3)));
rob = vandra_robot(links, dh=1);
hand = rt_hand_robot(list(rt_hand_link(p(1)), rt_hand_link(p(2)), rt_hand_link(p(3))), 1, ..
    [0 0 9.81]);
for k = 1:3
    for name = parameters
        stored = links(k)(name);
        assert_checkequal(vandra_get(links(k), name), stored);
        assert_checkequal(vandra_get(rob, k, name), stored);
        // a hand-built robot reads the same; r, I and Tc in their stored shapes
        assert_checkequal(vandra_get(hand, k, name), stored);
    end
end

// A hand-built robot reads as vandra reads it: an empty item is the previous link's value, a
// joint type is truncated.
carried = hand;
carried(5)(2)(9) = [];     // mass
carried(5)(3)(6) = 0.9;   // joint type, truncated to 0
carried(5)(3)(5) = 0;     // theta, which a revolute joint does not use
assert_checkequal(vandra_get(carried, 2, "m"), p(1).m);
assert_checkequal(vandra_get(carried, 3, "joint"), 0);

// A change gives the robot that the builders make with the new value, bit for bit; the other
// links stay as they were.
X = 2 * rand(5, 9) - 1;
changes = list(list(2, "m", 3.2), list(1, "r", [0.1; 0.2; 0.3]), list(3, "I", [0.2 0.3 0.4]), ..
    list(2, "Tc", 0.5), list(3, "G", -7), list(1, "offset", 0.25), list(2, "alpha", -1));
for c = 1:size(changes)
    [k, name, value] = (changes(c)(1), changes(c)(2), changes(c)(3));
    changed = vandra_set(rob, k, name, value);
    expected_links = links;
    expected_links(k) = vandra_set(links(k), name, value);
    assert_checkequal(changed, vandra_robot(expected_links, dh=1));
    assert_checkequal(vandra(changed, X), vandra(vandra_robot(expected_links, dh=1), X));
    for j = 1:3
        if j <> k then
            assert_checkequal(changed.links(j), rob.links(j));
        end
    end
end
// The stored forms, as vandra_link stores them.
assert_checkequal(vandra_get(vandra_set(rob, 2, "m", 3.2), 2, "m"), 3.2);
assert_checkequal(vandra_get(vandra_set(rob, 3, "I", [0.2 0.3 0.4]), 3, "I"), diag([0.2 0.3 0.4]));
assert_checkequal(vandra_get(vandra_set(rob, 2, "Tc", 0.5), 2, "Tc"), [0.5 -0.5]);
assert_checkequal(vandra_get(vandra_set(rob, 1, "r", [1; 2; 3]), 1, "r"), [1 2 3]);
joint_changed = vandra_set(vandra_set(rob, 1, "d", 0), 1, "joint", "prismatic");
assert_checkequal(vandra_get(joint_changed, 1, "joint"), 1);
assert_checkequal(vandra_set(links(1), "m", 2), vandra_link(a=links(1).a, alpha=links(1).alpha, ..
    d=links(1).d, theta=links(1).theta, joint=links(1).joint, offset=links(1).offset, m=2, ..
    r=links(1).r, I=links(1).I, Jm=links(1).Jm, G=links(1).G, B=links(1).B, Tc=links(1).Tc));

// Wrong calls.
names = "a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc, qlim";
calls = list( ..
    list("vandra_get(rob, 4, ""m"")", ..
        "vandra_get: the link number must be an integer from 1 to 3; got 4"), ..
    list("vandra_get(rob, 0, ""m"")", ..
        "vandra_get: the link number must be an integer from 1 to 3; got 0"), ..
    list("vandra_get(rob, 1.5, ""m"")", ..
        "vandra_get: the link number must be an integer from 1 to 3; got 1.5"), ..
    list("vandra_get(rob, ""2"", ""m"")", ..
        "vandra_get: the link number must be an integer from 1 to 3; got ""2"""), ..
    list("vandra_set(rob, [1 2], ""m"", 1)", ..
        "vandra_set: the link number must be an integer from 1 to 3; got a 1x2 matrix"), ..
    list("vandra_get(rob, 1, ""mass"")", ..
        "vandra_get: unknown parameter ""mass""; the parameters of a link are " + names), ..
    list("vandra_get(rob, 1, ""aux"")", ..
        "vandra_get: unknown parameter ""aux""; the parameters of a link are " + names), ..
    list("vandra_set(links(1), ""q_offset"", 1)", ..
        "vandra_set: unknown parameter ""q_offset""; the parameters of a link are " + names), ..
    list("vandra_get(rob, 1, 7)", ..
        "vandra_get: the parameter name must be a single string; got 7"), ..
    list("vandra_get(rob, ""m"")", "vandra_get: m is a parameter of a link: give the link " + ..
        "number, as in vandra_get(rob, 2, ""m"")"), ..
    list("vandra_get(rob)", "vandra_get: a robot takes a link number and a parameter " + ..
        "name, as in vandra_get(rob, 2, ""m""), or a robot parameter alone, as in " + ..
        "vandra_get(rob, ""tool"")"), ..
    list("vandra_get(links(1), 1, ""m"")", ..
        "vandra_get: a link takes a parameter name alone, as in vandra_get(l, ""m"")"), ..
    list("vandra_set(rob, ""m"", 2)", "vandra_set: m is a parameter of a link: give the link " + ..
        "number, as in vandra_set(rob, 2, ""m"", value)"), ..
    list("vandra_set(rob, ""m"")", "vandra_set: a robot takes a link number, a parameter " + ..
        "name and a value, as in vandra_set(rob, 2, ""m"", 3.2), or a robot parameter and a " + ..
        "value, as in vandra_set(rob, ""tool"", T)"), ..
    list("vandra_set(links(1), 1, ""m"", 2)", ..
        "vandra_set: a link takes a parameter name and a value, as in vandra_set(l, ""m"", 2)"), ..
    list("vandra_get(list(1), 1, ""m"")", ..
        "vandra_get: the first argument must be a robot description such as " + ..
        "vandra_model(""puma560""), or a link; got a list"), ..
    list("vandra_set(3, 1, ""m"", 2)", ..
        "vandra_set: the first argument must be a robot description such as " + ..
        "vandra_model(""puma560""), or a link; got 3"), ..
    list("vandra_set(hand, 2, ""m"", 2)", "vandra_set: link 1 is a hand-built list; convert " + ..
        "the robot first with rob = vandra_robot(rob)"));
for c = 1:size(calls)
    assert_checkerror(calls(c)(1), calls(c)(2));
end
// Converted, the hand-built robot can be changed.
assert_checkequal(vandra_get(vandra_set(vandra_robot(hand), 2, "m", 2), 2, "m"), 2);
