// <-- CLI SHELL MODE -->
// Every refusal of the trajectory functions, word for word: arguments missing, unknown options,
// values of the wrong kind, joint vectors of different sizes, values that are not finite, times
// that do not increase, limits that are not positive, a duration shorter than the limits allow,
// more samples than a matrix holds, poses that are no homogeneous transforms, laws out of range
// and options of the other form.

cases = [
    "vandra_traj_quintic([0 1], [1 3])", ..
        "vandra_traj_quintic: Wrong number of input argument(s): 3 to 7 expected."
    "vandra_traj_quintic([0 1], [1 3], 5, qd3=1)", ..
        "vandra_traj_quintic: unknown option qd3=; the options are qd0=, qd1=, qdd0= and qdd1="
    "vandra_traj_quintic(""a"", [1 3], 5)", ..
        "vandra_traj_quintic: q0 must be a real matrix"
    "vandra_traj_quintic([0 1], [1 %i], 5)", ..
        "vandra_traj_quintic: q1 must be a real matrix"
    "vandra_traj_quintic([0 1], [1 3 4], 5)", ..
        "vandra_traj_quintic: q0 and q1 must have the same number of elements (2 and 3)"
    "vandra_traj_quintic([0 %nan], [1 3], 5)", ..
        "vandra_traj_quintic: q0 must be finite; q0(2) is Nan"
    "vandra_traj_quintic([0 1], [1 -%inf], 5)", ..
        "vandra_traj_quintic: q1 must be finite; q1(2) is -Inf"
    "vandra_traj_quintic([0 1], [1 3], [0 1 1])", ..
        "vandra_traj_quintic: t must be strictly increasing; t(3) = 1 is not after t(2) = 1"
    "vandra_traj_quintic([0 1], [1 3], [0 0.5 0.2 1])", ..
        "vandra_traj_quintic: t must be strictly increasing; t(3) = 0.2 is not after t(2) = 0.5"
    "vandra_traj_quintic([0 1], [1 3], [0 %nan 1])", ..
        "vandra_traj_quintic: t must be finite; t(2) is Nan"
    "vandra_traj_quintic([0 1], [1 3], [1 0])", ..
        "vandra_traj_quintic: t must be strictly increasing; t(2) = 0 is not after t(1) = 1"
    "vandra_traj_quintic([0 1], [1 3], 1.5)", ..
        "vandra_traj_quintic: t must be a vector of 2 times at least, or a number of samples N >= 2; it is 1.5"
    "vandra_traj_quintic([0 1], [1 3], 1)", ..
        "vandra_traj_quintic: t must be a vector of 2 times at least, or a number of samples N >= 2; it is 1"
    "vandra_traj_quintic([0 1], [1 3], %inf)", ..
        "vandra_traj_quintic: t must be a vector of 2 times at least, or a number of samples N >= 2; it is Inf"
    "vandra_traj_quintic([0 1], [1 3], [])", ..
        "vandra_traj_quintic: t must be a vector of 2 times at least, or a number of samples N >= 2, not 0 x 0"
    "vandra_traj_quintic([0 1], [1 3], ones(2, 2))", ..
        "vandra_traj_quintic: t must be a vector of 2 times at least, or a number of samples N >= 2, not 2 x 2"
    "vandra_traj_quintic([0 1], [1 3], ""t"")", ..
        "vandra_traj_quintic: t must be a real matrix"
    "vandra_traj_quintic([0 1], [1 3], 5, qd0=[1 2 3])", ..
        "vandra_traj_quintic: qd0 must be [] or have 2 elements (one per joint), not 3"
    "vandra_traj_quintic([0 1], [1 3], 5, qd1=[1 %nan])", ..
        "vandra_traj_quintic: qd1 must be finite; qd1(2) is Nan"
    "vandra_traj_quintic([0 1], [1 3], 5, qdd0=%t)", ..
        "vandra_traj_quintic: qdd0 must be a real matrix"
    "vandra_traj_quintic([0 1], [1 3], 5, qdd1=[1; 2; 3])", ..
        "vandra_traj_quintic: qdd1 must be [] or have 2 elements (one per joint), not 3"
    "vandra_traj_trapezoid([0 0], [1 -2], 1)", ..
        "vandra_traj_trapezoid: Wrong number of input argument(s): 4 to 8 expected."
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, vmax2=3)", ..
        "vandra_traj_trapezoid: unknown option vmax2=; the options are dt=, sync=, duration= and jmax="
    "vandra_traj_trapezoid([0 0], [1 -2 3], 1, 1)", ..
        "vandra_traj_trapezoid: q0 and q1 must have the same number of elements (2 and 3)"
    "vandra_traj_trapezoid([0 %inf], [1 -2], 1, 1)", ..
        "vandra_traj_trapezoid: q0 must be finite; q0(2) is Inf"
    "vandra_traj_trapezoid([0 0], [1 %nan], 1, 1)", ..
        "vandra_traj_trapezoid: q1 must be finite; q1(2) is Nan"
    "vandra_traj_trapezoid([0 0], [1 -2], 0, 1)", ..
        "vandra_traj_trapezoid: vmax must be positive and finite; vmax(1) is 0"
    "vandra_traj_trapezoid([0 0], [1 -2], [1 -1], 1)", ..
        "vandra_traj_trapezoid: vmax must be positive and finite; vmax(2) is -1"
    "vandra_traj_trapezoid([0 0], [1 -2], [1 2 3], 1)", ..
        "vandra_traj_trapezoid: vmax must be a scalar or have 2 elements (one per joint), not 3"
    "vandra_traj_trapezoid([0 0], [1 -2], %inf, 1)", ..
        "vandra_traj_trapezoid: vmax must be positive and finite; vmax(1) is Inf"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, %nan)", ..
        "vandra_traj_trapezoid: amax must be positive and finite; amax(1) is Nan"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, [])", ..
        "vandra_traj_trapezoid: amax must be a scalar or have 2 elements (one per joint), not 0"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, ""amax"")", ..
        "vandra_traj_trapezoid: amax must be a real matrix"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, jmax=-1)", ..
        "vandra_traj_trapezoid: jmax must be positive and finite; jmax(1) is -1"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, jmax=[1 2 3])", ..
        "vandra_traj_trapezoid: jmax must be [], a scalar or have 2 elements (one per joint), not 3"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, duration=1)", ..
        "vandra_traj_trapezoid: duration must be at least 3 s, the shortest time of the move under the limits; it is 1 s"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, jmax=1, duration=3)", ..
        "vandra_traj_trapezoid: duration must be at least 4 s, the shortest time of the move under the limits; it is 3 s"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, duration=-1)", ..
        "vandra_traj_trapezoid: duration must be 0 or more and finite; it is -1"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, duration=[4 5])", ..
        "vandra_traj_trapezoid: duration must be a scalar, not 1 x 2"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, duration=%nan)", ..
        "vandra_traj_trapezoid: duration must be 0 or more and finite; it is Nan"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, sync=1)", ..
        "vandra_traj_trapezoid: sync must be %t or %f"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, sync=[%t %f])", ..
        "vandra_traj_trapezoid: sync must be %t or %f"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, dt=0)", ..
        "vandra_traj_trapezoid: dt must be positive and finite; it is 0"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, dt=[0.1 0.2])", ..
        "vandra_traj_trapezoid: dt must be a scalar, not 1 x 2"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, dt=%inf)", ..
        "vandra_traj_trapezoid: dt must be positive and finite; it is Inf"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, dt=1e-12)", ..
        "vandra_traj_trapezoid: dt = 1e-12 gives 3000000000001 samples over 3 s, more than a Scilab matrix holds (2147483647)"
    "vandra_traj_trapezoid([0 0], [1 -2], 1, 1, dt=""0.1"")", ..
        "vandra_traj_trapezoid: dt must be a real matrix"
    "vandra_traj_via([0 0; 1 1])", ..
        "vandra_traj_via: Wrong number of input argument(s): 3 to 5 expected."
    "vandra_traj_via([0 0; 1 1], 1, 1, blnd=%t)", ..
        "vandra_traj_via: unknown option blnd=; the options are dt= and blend="
    "vandra_traj_via([], 1, 1)", ..
        "vandra_traj_via: Qvia must have one row at least"
    "vandra_traj_via([0 0; 1 %nan], 1, 1)", ..
        "vandra_traj_via: Qvia must be finite; Qvia(2, 2) is Nan"
    "vandra_traj_via([0 0; 1 1], [1 2 3], 1)", ..
        "vandra_traj_via: vmax must be a scalar or have 2 elements (one per joint), not 3"
    "vandra_traj_via([0 0; 1 1], 1, -1)", ..
        "vandra_traj_via: amax must be positive and finite; amax(1) is -1"
    "vandra_traj_via([0 0; 1 1], 1, 1, blend=0)", ..
        "vandra_traj_via: blend must be %t or %f"
    "vandra_traj_via([0 0; 1 1], 1, 1, dt=-0.1)", ..
        "vandra_traj_via: dt must be positive and finite; it is -0.1"
    "vandra_traj_via(list(1), 1, 1)", ..
        "vandra_traj_via: Qvia must be a real matrix"
    "vandra_traj_cartesian(eye(4, 4))", ..
        "vandra_traj_cartesian: Wrong number of input argument(s): 2 to 5 expected."
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), 5, speed=1)", ..
        "vandra_traj_cartesian: unknown option speed=; the options are law= and tvia="
    "vandra_traj_cartesian(""T"", eye(4, 4), 5)", ..
        "vandra_traj_cartesian: T0 must be a real matrix"
    "vandra_traj_cartesian(matrix([eye(4, 4), eye(4, 4)], 4, 4, 2), 5)", ..
        "vandra_traj_cartesian: T0 must be a 4 x 4N stack of homogeneous transforms side by side; got a 4 x 4 x 2 hypermatrix: matrix(T0, 4, -1) makes that stack"
    "vandra_traj_cartesian(eye(3, 3), eye(4, 4), 5)", ..
        "vandra_traj_cartesian: T0 must be a 4 x 4 homogeneous transform, not 3 x 3"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 3), 5)", ..
        "vandra_traj_cartesian: T1 must be a 4 x 4 homogeneous transform, not 4 x 3"
    "vandra_traj_cartesian(eye(4, 4), [eye(3, 3), [1; 2; 3]; 0 0 1 1], 5)", ..
        "vandra_traj_cartesian: T1 has the last row [0 0 1 1]; [0 0 0 1] expected"
    "vandra_traj_cartesian(eye(4, 4), [2 * eye(3, 3), [1; 2; 3]; 0 0 0 1], 5)", ..
        "vandra_traj_cartesian: the rotation of T1 is not orthonormal: R''R - I has an element of 3 (at most 1e-06)"
    "vandra_traj_cartesian(eye(4, 4), [diag([1 1 -1]), [1; 2; 3]; 0 0 0 1], 5)", ..
        "vandra_traj_cartesian: the rotation of T1 is a reflection (determinant -1)"
    "vandra_traj_cartesian([eye(3, 3), [%nan; 2; 3]; 0 0 0 1], eye(4, 4), 5)", ..
        "vandra_traj_cartesian: T0 is not finite"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), [0 1 0.5])", ..
        "vandra_traj_cartesian: t must be strictly increasing; t(3) = 0.5 is not after t(2) = 1"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4))", ..
        "vandra_traj_cartesian: t (the times) or law= expected after T0 and T1"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), 5, law=[0 0; 1 0])", ..
        "vandra_traj_cartesian: t and law= both give the time law; one of them expected"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), law=[0 0 0; 1 0 0])", ..
        "vandra_traj_cartesian: law must be N x 2 ([s, sd]), not 2 x 3"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), law=[0 0; 1.5 0])", ..
        "vandra_traj_cartesian: law(:, 1) must lie in [0, 1]; law(2, 1) is 1.5"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), law=[0 0; 1 %inf])", ..
        "vandra_traj_cartesian: law must be finite; law(2, 2) is Inf"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), law=""s"")", ..
        "vandra_traj_cartesian: law must be a real matrix"
    "vandra_traj_cartesian(eye(4, 4), eye(4, 4), 5, tvia=[0 1])", ..
        "vandra_traj_cartesian: tvia= is for a motion through several poses: vandra_traj_cartesian(Tvia, t, tvia=...)"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4)], 5, law=[0 0; 1 0])", ..
        "vandra_traj_cartesian: law= is for a motion between two poses: vandra_traj_cartesian(T0, T1, law=[s, sd])"
    "vandra_traj_cartesian(ones(3, 8), 5)", ..
        "vandra_traj_cartesian: Tvia must be a 4 x 4N stack of homogeneous transforms, not 3 x 8"
    "vandra_traj_cartesian([eye(4, 4), [2 * eye(3, 3), [1; 2; 3]; 0 0 0 1]], 5)", ..
        "vandra_traj_cartesian: the rotation of pose 2 of Tvia is not orthonormal: R''R - I has an element of 3 (at most 1e-06)"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4), eye(4, 4)], 5, tvia=[0 1])", ..
        "vandra_traj_cartesian: tvia must have 3 elements (one per pose), not 2"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4), eye(4, 4)], 5, tvia=[0 1 1])", ..
        "vandra_traj_cartesian: tvia must be strictly increasing; tvia(3) = 1 is not after tvia(2) = 1"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4), eye(4, 4)], 5, tvia=[0 %nan 1])", ..
        "vandra_traj_cartesian: tvia must be finite; tvia(2) is Nan"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4), eye(4, 4)], [0 2 1])", ..
        "vandra_traj_cartesian: t must be strictly increasing; t(3) = 1 is not after t(2) = 2"
    "vandra_traj_cartesian([eye(4, 4), eye(4, 4), eye(4, 4)], 5, tvia=""a"")", ..
        "vandra_traj_cartesian: tvia must be a real matrix"
];
for k = 1:size(cases, 1)
    assert_checkerror(cases(k, 1), cases(k, 2));
end

// A refused call assigns nothing.
Q = "before";
execstr("Q = vandra_traj_quintic([0 1], [1 3 4], 5);", "errcatch");
assert_checkequal(Q, "before");
