// <-- CLI SHELL MODE -->
// The six argument forms of vandra against each other.
exec(get_absolute_file_path("forms.tst") + "robots.sce", -1);

rand("seed", 11);
S = 6;
Q = 2 * rand(S, 2, "uniform") - 1;
QD = 2 * rand(S, 2, "uniform") - 1;
QDD = 2 * rand(S, 2, "uniform") - 1;
g = [0.7 -2.1 9.3];
fext = [1.5 -0.5 0.25 0.1 -0.2 0.4];

for dh = [0 1]
    arm = vd_planar_arm(dh);

    // Combined and separate forms give the same result, bit for bit.
    assert_checkequal(vandra(arm, [Q QD QDD]), vandra(arm, Q, QD, QDD));
    assert_checkequal(vandra(arm, [Q QD QDD], g), vandra(arm, Q, QD, QDD, g));
    assert_checkequal(vandra(arm, [Q QD QDD], g, fext), vandra(arm, Q, QD, QDD, g, fext'));

    // The forms without gravity use the robot's own, item 8.
    assert_checkequal(vandra(arm, [Q QD QDD], [0 9.81 0]), vandra(arm, [Q QD QDD]));

    // Gravity as a row and as a column agree; with a gravity argument the robot's own gravity
    // plays no part.
    assert_checkequal(vandra(arm, [Q QD QDD], g'), vandra(arm, [Q QD QDD], g));
    assert_checkequal(vandra(arm, Q, QD, QDD, g'), vandra(arm, Q, QD, QDD, g));
    other = arm;
    other.gravity = [100; -50; 3];
    assert_checkequal(vandra(other, [Q QD QDD], g), vandra(arm, [Q QD QDD], g));
    assert_checkequal(vandra(other, Q, QD, QDD, g, fext'), vandra(arm, Q, QD, QDD, g, fext'));
    assert_checkfalse(and(vandra(other, [Q QD QDD]) == vandra(arm, [Q QD QDD])));

    // With four arguments Fext may have any shape of six elements; with six it is a column.
    expected = vandra(arm, Q, QD, QDD, g, fext');
    for shape = list(fext, fext', matrix(fext, 2, 3), matrix(fext, 3, 2))
        assert_checkequal(vandra(arm, [Q QD QDD], g, shape), expected);
    end
    vd_assert_refused("vandra(arm, Q, QD, QDD, g, fext)", "vandra: Fext vector expected");

    // No load and a load of six zeros are the same.
    assert_checkequal(vandra(arm, [Q QD QDD], g, zeros(6, 1)), vandra(arm, [Q QD QDD], g));
end

// Four arguments: 3*Naxis columns select the combined form, any other count the separate one.
arm = vd_planar_arm(0);
assert_checkequal(size(vandra(arm, [Q QD QDD], g, fext)), [S 2]);
vd_assert_refused("vandra(arm, [Q QD QDD 0*Q(:, 1)], QD, QDD)", ..
    "vandra: Q must have Naxis columns");
vd_assert_refused("vandra(arm, [Q QD QDD 0*Q(:, 1)], QD(1:2, :), QDD)", ..
    "vandra: Q QD QDD must be same length");
