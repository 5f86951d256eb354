// <-- CLI SHELL MODE -->
// vandra_params in a real Scilab: the column of reals that the Xcos blocks VANDRA_ID and
// VANDRA_FD take as their parameters, [n; dh; gravity; 25 parameters per link], for the bundled
// arms and a hand-built one, and vandra's own refusals of a description, with the command's name.
exec(get_absolute_file_path("params.tst") + "robots.sce", -1);

// The 25 link parameters of a link made by vandra_link, in the order of vandra's link vector.
function v = link_column(l)
    v = [l.a; l.alpha; l.d; l.theta; l.joint; l.aux; l.offset; l.m; l.r(:); l.I(:); l.Jm; l.G; ..
        l.B; l.Tc(:)];
endfunction

for model = ["puma560", "stanford", "scara", "planar2"]
    for convention = ["standard", "modified"]
        rob = vandra_model(model, convention);
        p = vandra_params(rob);
        n = size(rob.links);
        assert_checkequal(size(p), [5 + 25 * n, 1]);
        assert_checkequal(p(1:5), [n; bool2s(convention == "modified"); rob.gravity(:)]);
        for k = 1:n
            assert_checkequal(p(5 + 25 * (k - 1) + (1:25)), link_column(rob.links(k)));
        end
    end
end

// A hand-built description: its items, in storage order, are the parameters; only the first n
// links are given, the truncated count and convention, the first three elements of the gravity.
arm = vd_planar_arm(1);
p = vandra_params(arm);
assert_checkequal(p(1:5), [2; 1; 0; 9.81; 0]);
assert_checkequal(p(6:30), vd_flatten(arm.links(1))');
assert_checkequal(p(31:55), vd_flatten(arm.links(2))');
arm.n = 1.7;
assert_checkequal(size(vandra_params(arm), "*"), 30);
arm.n = 0;
assert_checkequal(vandra_params(arm), [0; 1; 0; 9.81; 0]);

// A bare call gives ans.
vandra_params(vd_planar_arm(0));
assert_checkequal(ans(1), 2);

// vandra's refusals, with the command's name.
bad = vd_planar_arm(0);
bad.links(2)(6) = 2;
assert_checkerror("vandra_params(bad)", ..
    "vandra_params: link description 2 has joint type 2; 0 (revolute) or 1 (prismatic) expected");
bad = vd_planar_arm(0);
bad.n = 3;
assert_checkerror("vandra_params(bad)", ..
    "vandra_params: robot item 6 asks for 3 links but item 5 describes 2");
assert_checkerror("vandra_params(list(1))", ascii(9) + "Unknown type for robot object", 999);
assert_checkerror("vandra_params(1)", ascii(9) + "Unknown type for robot object", 999);
assert_checkerror("vandra_params()", ..
    "vandra_params: Wrong number of input argument(s): 1 expected.", 77);
assert_checkerror("vandra_params(arm, arm)", ..
    "vandra_params: Wrong number of input argument(s): 1 expected.", 77);
assert_checkerror("[a, b] = vandra_params(arm)", ..
    "vandra_params: Wrong number of output argument(s): 1 expected.", 999);
