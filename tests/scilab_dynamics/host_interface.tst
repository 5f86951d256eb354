// <-- CLI SHELL MODE -->
// vandra and the host: the argument and output counts, named arguments, and lists as the host's
// interface presents them (undefined items, structs, cells), each with its one message.
exec(get_absolute_file_path("host_interface.tst") + "robots.sce", -1);

arm = vd_planar_arm(0);
X = [0.1 0.2 0.3 0.4 0.5 0.6; -0.3 0.2 0.7 0.1 -0.5 0.9];
g = [0 0 9.81];
tau = vandra(arm, X);

// One result: asked for two, the host refuses once the command has run; a fault of the
// arguments comes first. A bare call gives ans.
assert_checkerror("[a, b] = vandra(arm, X)", "vandra: Wrong number of output argument(s): 1 expected.", 999);
assert_checkerror("[a, b] = vandra(list(1), X)", ascii(9) + "Unknown type for robot object", 999);
vandra(arm, X);
assert_checkequal(ans, tau);

// Named arguments count as arguments; where the count runs into them there is no address.
no_address = "vandra: getMatrixOfDouble: Invalid argument address";
vd_assert_refused("vandra(arm, X, gravity = g)", no_address);
vd_assert_refused("vandra(arm, X, a = 1, b = 2, c = 3, d = 4)", no_address);
vd_assert_refused("vandra(arm, X, a = 1, b = 2, c = 3, d = 4, e = 5)", ..
    "vandra: Wrong number of input argument(s): 2 to 6 expected.", 77);
vd_assert_refused("vandra(robot = arm, X)", ascii(9) + "Unknown type for robot object");

// Undefined list items have no address.
gap = arm;
gap(5) = list();
gap(5)(2) = arm(5)(2);
vd_assert_refused("vandra(gap, X)", "vandra: getVarType: Invalid argument address");
gap = arm;
gap(5)(2) = list();
gap(5)(2)(5) = 1;
vd_assert_refused("vandra(gap, X)", no_address);

// A struct or a cell as a link's description writes no parameter, as an empty one: link 2 then
// has link 1's parameters. A cell's elements read as empty matrices, which are no list.
empty_link = arm;
empty_link(5)(2) = list();
reference = vandra(empty_link, X);
for description = list(struct("a", 1), {5, 6, [1 2]})
    odd = arm;
    odd(5)(2) = description;
    assert_checkequal(vandra(odd, X), reference);
end
odd = arm;
odd(5) = {arm(5)(1), arm(5)(2)};
vd_assert_refused("vandra(odd, X)", "vandra: getListItemNumber: Invalid argument type, list expected");
odd(5) = struct("a", 1);
vd_assert_refused("vandra(odd, X)", "vandra: robot item 6 asks for 2 links but item 5 describes 0");

// Typed lists and mlists hold a link's values as plain lists do: the same torques to the bit.
// Link 1 in one chunk of all its values, link 2 item by item.
kinds = arm;
kinds(5) = list(tlist(["link", "p"], vd_flatten(arm(5)(1))), mlist(["vlink"], arm(5)(2)(2:$)));
assert_checkequal(vandra(kinds, X), tau);
