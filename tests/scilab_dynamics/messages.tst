// <-- CLI SHELL MODE -->
// vandra's refusals of its joint, gravity and Fext arguments: every message, exact, in the order
// in which the checks run, and never a result.
exec(get_absolute_file_path("messages.tst") + "robots.sce", -1);

arm = vd_planar_arm(0);  // Naxis = 2
X = ones(3, 6);
Q = ones(3, 2);
g = [0 0 9.81];
f = ones(6, 1);

cols = "vandra: too few cols in [Q QD QDD]";
grav = "vandra: gravity vector expected";
fext = "vandra: Fext vector expected";
same = "vandra: Q QD QDD must be same length";
naxis = "vandra: Q must have Naxis columns";
text = "vandra: getMatrixOfDouble: Invalid argument type, double matrix expected";
function m = whole(position)
    m = msprintf("vandra: argument %d must be a real matrix with two dimensions", position);
endfunction

// The count is the host's own check.
count = "vandra: Wrong number of input argument(s): 2 to 6 expected.";
vd_assert_refused("vandra(arm)", count, 77);
vd_assert_refused("vandra(arm, X, g, f, Q, Q, Q)", count, 77);

cases = [
    // Two or three arguments: exactly 3*Naxis columns, checked before gravity. An empty matrix
    // arrives as 0 x 0 on this host and meets the column rule.
    "vandra(arm, ones(3, 5))", cols
    "vandra(arm, ones(3, 7))", cols
    "vandra(arm, [])", cols
    "vandra(arm, ones(3, 5), [1 2])", cols
    "vandra(arm, X, [1 2 3 4])", grav
    "vandra(arm, X, [1; 2])", grav
    "vandra(arm, X, [])", grav
    // Four arguments, combined form: gravity, then Fext of any shape with six elements.
    "vandra(arm, X, [1 2], ones(1, 5))", grav
    "vandra(arm, X, g, ones(1, 5))", fext
    "vandra(arm, X, g, ones(7, 1))", fext
    "vandra(arm, X, g, [])", fext
    // Four arguments, separate form: all three read, then equal rows, then Naxis columns each.
    "vandra(arm, ones(3, 7), Q, Q)", naxis
    "vandra(arm, Q, Q(1:2, :), Q)", same
    "vandra(arm, Q, Q, Q(1:2, :))", same
    "vandra(arm, ones(3, 3), ones(2, 2), Q)", same
    "vandra(arm, ones(3, 3), Q, Q)", naxis
    "vandra(arm, Q, ones(3, 3), Q)", naxis
    "vandra(arm, Q, Q, ones(3, 1))", naxis
    "vandra(arm, [], [], [])", naxis
    "vandra(arm, ones(3, 3), ""text"", Q)", text
    // Five and six arguments: shapes, then gravity, then Fext exactly 6 x 1.
    "vandra(arm, Q, Q(1:2, :), Q, [1 2])", same
    "vandra(arm, Q, Q, Q, [1 2])", grav
    "vandra(arm, Q, Q, Q, [1 2], [1 2])", grav
    "vandra(arm, Q, Q, Q, g, ones(1, 6))", fext
    "vandra(arm, Q, Q, Q, g, ones(3, 2))", fext
    "vandra(arm, Q, Q, Q, g, ones(6, 2))", fext
    // A value the host cannot read as a real matrix fails with the host's message; a complex
    // or three-dimensional one would lose data in the read and is refused.
    "vandra(arm, ""text"")", text
    "vandra(arm, int8(X))", text
    "vandra(arm, X == 1)", text
    "vandra(arm, X, list(1, 2, 3))", text
    "vandra(arm, Q, Q, ""QDD"")", text
    "vandra(arm, Q, Q, Q, g, ""Fext"")", text
    "vandra(arm, X + %i)", whole(2)
    "vandra(arm, ones(3, 6, 2))", whole(2)
    "vandra(arm, X, g + %i)", whole(3)
    "vandra(arm, X, ones(1, 3, 1, 2))", whole(3)
    "vandra(arm, X, g, f + %i)", whole(4)
    "vandra(arm, Q, Q + %i, Q)", whole(3)
    "vandra(arm, Q, Q, ones(3, 2, 2))", whole(4)
    "vandra(arm, Q, Q, Q, g'' * %i)", whole(5)
    "vandra(arm, Q, Q, Q, g, ones(6, 1, 2))", whole(6)
];
for k = 1:size(cases, 1)
    vd_assert_refused(cases(k, 1), cases(k, 2));
end

// The same values in the right shapes are accepted, so each refusal above is the one rule.
assert_checkequal(size(vandra(arm, X, g, ones(1, 6))), [3 2]);
assert_checkequal(size(vandra(arm, Q, Q, Q, g, f)), [3 2]);

// A bad robot description is reported before any joint argument is looked at.
vd_assert_refused("vandra(list(1), ""text"")", ascii(9) + "Unknown type for robot object");
broken = arm;
broken(8) = [1 2];
vd_assert_refused("vandra(broken, ones(1, 5), [1 2])", ..
    "vandra: robot item 8 (gravity) needs 3 elements");
