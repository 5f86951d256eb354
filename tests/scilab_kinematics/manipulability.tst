// <-- CLI SHELL MODE -->
// vandra_manipulability against sqrt(det(J*J')), the product of the singular values, of
// vandra_jacobian's tool-point Jacobian, whole,
// translational and rotational, for every bundled arm placed by a base and tool; the same in
// the tool's frame and without the base; zero at singular poses and for an arm of fewer joints
// than the rows measured.
exec(get_absolute_file_path("manipulability.tst") + "kinematics_helpers.sce", -1);

parts = list(list("all", 1:6), list("translation", 1:3), list("rotation", 4:6));
for name = ["puma560", "stanford", "scara", "planar2"]
    rob = placed_arm(name, "standard");
    n = rob.n;
    Q = joints_within(ranges_of(rob), 12, 202);
    J = vandra_jacobian(rob, Q);
    for p = 1:3
        word = parts(p)(1);
        rows = parts(p)(2);
        w = vandra_manipulability(rob, Q, word);
        assert_checkequal(size(w), [12, 1]);
        if n < size(rows, "*") then
            assert_checkequal(w, zeros(12, 1));
        else
            expected = [];
            for j = 1:12
                Jj = J(rows, (j - 1) * n + 1:j * n);
                expected = [expected; prod(svd(Jj))];   // sqrt(det(J*J')), less rounded
            end
            // Rounding moves the singular values by up to eps times the largest; the whole
            // Jacobian's, of metres and radians, spread the most.
            assert_checkalmostequal(w, expected, 1e-8, 1e-14);
        end
        // The measure does not depend on the frame of the Jacobian, nor on the base.
        unplaced = vandra_set(rob, "base", eye(4, 4));
        assert_checkalmostequal(vandra_manipulability(unplaced, Q, word), w, 1e-12, 1e-15);
    end
    assert_checkequal(vandra_manipulability(rob, Q), vandra_manipulability(rob, Q, "all"));
end

// Singular poses of the six-axis arm: the wrist's (joint 5 at 0) and the elbow's stretched arm.
rob = vandra_model("puma560");
w = vandra_manipulability(rob, [0.3 0.5 -0.5 0.2 0 0.3; 0.3 0.5 -0.5 0.2 0.4 0.3]);
assert_checktrue(w(1) < 1e-12 * w(2));
elbow = atan(0.0203, 0.4318);     // joint 3 that puts the wrist centre on the line of link 2
w = vandra_manipulability(rob, [0.1 0.4 -%pi / 2 + elbow 0.3 0.7 0], "translation");
// (the square root of a determinant that rounding leaves at some 1e-17)
assert_checktrue(w < 1e-7 & w < 1e-6 * vandra_manipulability(rob, [0.1 0.4 -0.3 0.3 0.7 0], "translation"));
// No samples.
assert_checkequal(vandra_manipulability(rob, []), []);
