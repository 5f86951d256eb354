// <-- CLI SHELL MODE -->
// Bad robot descriptions: each gives one clear error, never a crash and never a result.
exec(get_absolute_file_path("robot_errors.tst") + "robots.sce", -1);

arm = vd_planar_arm(0);
X = ones(2, 6);
host_list = "vandra: getListItemNumber: Invalid argument type, list expected";
host_matrix = "vandra: getMatrixOfDouble: Invalid argument type, double matrix expected";
convention = "vandra: robot item 7 (DH convention) must be 0 (standard) or 1 (modified)";
negative = "vandra: robot item 6 (number of links) must be 0 or more";
gravity = "vandra: robot item 8 (gravity) needs 3 elements";
function m = not_whole(item, link)
    if link == 0 then
        m = msprintf("vandra: robot item %d must be a real matrix with two dimensions", item);
    else
        m = msprintf("vandra: item %d of link description %d must be a real matrix with two " + ..
            "dimensions", item, link);
    end
endfunction
function m = slots(link)
    m = msprintf("vandra: link description %d fills more than 26 parameter slots", link);
endfunction
function m = joint(link, shown)
    m = msprintf("vandra: link description %d has joint type %s; " + ..
        "0 (revolute) or 1 (prismatic) expected", link, shown);
endfunction

// bad = vd_changed(arm, path, value): the description with one item replaced; path is [item]
// for an item of the robot description, [5 link item] for an item of a link description.
function bad = vd_changed(rob, path, value)
    bad = rob;
    if size(path, "*") == 1 then
        bad(path) = value;
    else
        bad(5)(path(2))(path(3)) = value;
    end
endfunction

// Shortened typed lists: a robot description needs items 1 to 8.
seven = tlist(["robot", "a", "b", "c", "d", "e", "f"], "", "", "", arm(5), 2, 0);
names_only = tlist(["robot", "name"]);
vd_assert_refused("vandra(seven, X)", ..
    "vandra: the robot description has 7 items; at least 8 expected");
vd_assert_refused("vandra(names_only, X)", ..
    "vandra: the robot description has 1 items; at least 8 expected");

// Not a typed list at all; an mlist is refused even when it holds a whole description.
unknown = ascii(9) + "Unknown type for robot object";
whole_mlist = mlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", ..
    "gravity"], "", "", "", arm(5), 2, 0, [0 0 9.81]);
for value = list(list(1, 2), 1, "robot", mlist(["robot", "a"], 1), whole_mlist, int8(1), %t, [])
    not_robot = value;
    vd_assert_refused("vandra(not_robot, X)", unknown);
end

cases = list();
// Item 5 and its entries must be lists, the items of an entry real matrices.
cases($ + 1) = list(5, [1 2], host_list);
cases($ + 1) = list(5, "links", host_list);
cases($ + 1) = list(5, list(arm(5)(1), 3), host_list);
cases($ + 1) = list([5 2 9], "heavy", host_matrix);
cases($ + 1) = list([5 1 2], int8(1), host_matrix);
cases($ + 1) = list([5 2 11], list(1), host_matrix);
cases($ + 1) = list([5 2 9], 1.5 + 2 * %i, not_whole(9, 2));
cases($ + 1) = list([5 1 11], ones(3, 3, 2), not_whole(11, 1));
// At most 26 slots per link (a Tc of four values makes 27).
cases($ + 1) = list([5 2 15], [0 0 0 0], slots(2));
cases($ + 1) = list([5 1 2], ones(1, 1000), slots(1));
// Joint types 0 (revolute) and 1 (prismatic) only, after truncation.
cases($ + 1) = list([5 2 6], 2, joint(2, "2"));
cases($ + 1) = list([5 1 6], -1, joint(1, "-1"));
cases($ + 1) = list([5 2 6], %nan, joint(2, "nan"));
cases($ + 1) = list([5 2 6], 1e10, joint(2, "1e+10"));
// Item 6: a count of 0 up to the number of link descriptions.
cases($ + 1) = list(6, [], "vandra: robot item 6 (number of links) is empty");
cases($ + 1) = list(6, 3, "vandra: robot item 6 asks for 3 links but item 5 describes 2");
cases($ + 1) = list(6, %inf, "vandra: robot item 6 asks for inf links but item 5 describes 2");
cases($ + 1) = list(6, -1, negative);
cases($ + 1) = list(6, %nan, negative);
cases($ + 1) = list(6, "2", host_matrix);
cases($ + 1) = list(6, 2 + %i, not_whole(6, 0));
// Item 7: conventions 0 (standard) and 1 (modified) only, after truncation.
cases($ + 1) = list(7, [], "vandra: robot item 7 (DH convention) is empty");
cases($ + 1) = list(7, 2, convention);
cases($ + 1) = list(7, -1, convention);
cases($ + 1) = list(7, %nan, convention);
cases($ + 1) = list(7, list(0), host_matrix);
// Item 8: three elements at least, real.
cases($ + 1) = list(8, [], gravity);
cases($ + 1) = list(8, [0 9.81], gravity);
cases($ + 1) = list(8, "down", host_matrix);
cases($ + 1) = list(8, [0 9.81 0] * %i, not_whole(8, 0));
cases($ + 1) = list(8, ones(1, 3, 2), not_whole(8, 0));
for k = 1:size(cases)
    bad = vd_changed(arm, cases(k)(1), cases(k)(2));
    vd_assert_refused("vandra(bad, X)", cases(k)(3));
end

// Items are decoded in ascending order: with items 5 and 8 both bad, item 5's error is the one.
bad = vd_changed(vd_changed(arm, [5 2 9], "heavy"), 8, [1 2]);
vd_assert_refused("vandra(bad, X)", host_matrix);

// Every link description is built, also those beyond the count of item 6.
odd_link = arm(5)(1);
odd_link(6) = 3;
three = vd_robot(list(arm(5)(1), arm(5)(2), odd_link), 0, [0 9.81 0]);
three(6) = 2;
vd_assert_refused("vandra(three, X)", joint(3, "3"));
