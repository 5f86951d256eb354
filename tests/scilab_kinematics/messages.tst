// <-- CLI SHELL MODE -->
// Every refusal of the kinematics commands, word for word: vandra_ikine's arguments missing,
// given by position or unknown, a robot that is none, targets that are no stack of transforms,
// starts of the wrong size or not finite, masks, tolerances and counts out of range;
// vandra_ikine_analytic's and vandra_manipulability's robots that are none (a name, a link),
// vandra_ikine_analytic's robots without the closed form, saying why, its third argument and
// references; vandra_manipulability's words; and the counts of arguments and outputs.

puma = vandra_model("puma560");
T = vandra_fkine(puma, [0.1 0.2 0.3 0.4 0.5 0.6]);
T2 = [T, T];
wristless = vandra_set(puma, 6, "d", 0.1);
wristless = vandra_set(wristless, 5, "d", 0.05);
massless = puma;
massless.links(2).m = -1;   // an edit by hand, which only the reading of the robot can refuse
cases = [
    "vandra_ikine(puma)", ..
        "vandra_ikine: the robot and the target poses are needed, as in vandra_ikine(vandra_model(""puma560""), T)"
    "vandra_ikine(puma, T, zeros(1, 6))", ..
        "vandra_ikine: arguments must be given by name, as in vandra_ikine(robot, T, q0=q, tol=1e-8)"
    "vandra_ikine(puma, T, start=zeros(1, 6))", ..
        "vandra_ikine: unknown argument start; the arguments are robot, T, q0, mask, tol, maxiter, restarts, seed"
    "vandra_ikine(""puma560"", T)", ..
        "vandra_ikine: the robot must be a robot description such as vandra_model(""puma560""); got ""puma560"""
    "vandra_ikine(massless, T)", ..
        "vandra_ikine: link 2: m (mass) must be 0 or more; got -1"
    "vandra_ikine(puma, ""T"")", ..
        "vandra_ikine: argument 2 (T) must be a real matrix"
    "vandra_ikine(puma, T(1:3, :))", ..
        "vandra_ikine: argument 2 (T) must be a 4 x 4N stack of homogeneous transforms, one per target; got 3 x 4"
    "vandra_ikine(puma, [T, T(:, 1)])", ..
        "vandra_ikine: argument 2 (T) must be a 4 x 4N stack of homogeneous transforms, one per target; got 4 x 5"
    "vandra_ikine(puma, matrix(T2, 4, 4, 2))", ..
        "vandra_ikine: argument 2 (T) must be a 4 x 4N stack of homogeneous transforms side by side; got a 4 x 4 x 2 hypermatrix: matrix(T, 4, -1) makes that stack"
    "vandra_ikine(puma, T, q0=""zero"")", ..
        "vandra_ikine: q0 must be a real matrix; got ""zero"""
    "vandra_ikine(puma, T, q0=zeros(1, 5))", ..
        "vandra_ikine: q0 must be 1 x 6; got 1 x 5"
    "vandra_ikine(puma, T, q0=zeros(6, 1))", ..
        "vandra_ikine: q0 must be 1 x 6; got 6 x 1: a column? Give q0'' instead"
    "vandra_ikine(puma, T2, q0=zeros(3, 6))", ..
        "vandra_ikine: q0 must be 1 x 6 (one for every target) or 2 x 6 (one per target); got 3 x 6"
    "vandra_ikine(puma, T, q0=[0 0 %nan 0 0 0])", ..
        "vandra_ikine: q0 must be finite; q0(1, 3) is %nan"
    "vandra_ikine(puma, T2, q0=[zeros(1, 6); 0 0 0 0 -%inf 0])", ..
        "vandra_ikine: q0 must be finite; q0(2, 5) is -%inf"
    "vandra_ikine(puma, T, mask=[1 1 1])", ..
        "vandra_ikine: mask must be 6 weights [x y z rx ry rz]; got a 1x3 matrix"
    "vandra_ikine(puma, T, mask=%t)", ..
        "vandra_ikine: mask must be a real matrix; got a boolean"
    "vandra_ikine(puma, T, mask=[1 1 1 -1 0 0])", ..
        "vandra_ikine: mask must hold 6 finite weights, none negative; mask(4) is -1"
    "vandra_ikine(puma, T, mask=[1 1 %inf 0 0 0])", ..
        "vandra_ikine: mask must hold 6 finite weights, none negative; mask(3) is %inf"
    "vandra_ikine(puma, T, mask=zeros(2, 3))", ..
        "vandra_ikine: mask must have a weight other than 0: without one every pose counts as reached"
    "vandra_ikine(puma, T, tol=-1e-3)", ..
        "vandra_ikine: tol must be a finite number >= 0; got -0.001"
    "vandra_ikine(puma, T, tol=[1 2])", ..
        "vandra_ikine: tol must be a finite number >= 0; got a 1x2 matrix"
    "vandra_ikine(puma, T, tol=%nan)", ..
        "vandra_ikine: tol must be a finite number >= 0; got %nan"
    "vandra_ikine(puma, T, maxiter=2.5)", ..
        "vandra_ikine: maxiter must be a whole number from 0 to 2147483647; got 2.5"
    "vandra_ikine(puma, T, maxiter=-1)", ..
        "vandra_ikine: maxiter must be a whole number from 0 to 2147483647; got -1"
    "vandra_ikine(puma, T, restarts=1e5)", ..
        "vandra_ikine: restarts must be a whole number from 0 to 10000; got 100000"
    "vandra_ikine(puma, T, restarts=int8(3))", ..
        "vandra_ikine: restarts must be a real matrix; got an integer of type int8"
    "vandra_ikine(puma, T, seed=2^60)", ..
        "vandra_ikine: seed must be a whole number from 0 to 9007199254740992; got 1.153D+18"
    "vandra_ikine_analytic(puma)", ..
        "vandra_ikine_analytic: Wrong number of input argument(s): 2 to 3 expected."
    "vandra_ikine_analytic(""puma560"", T)", ..
        "vandra_ikine_analytic: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got ""puma560"""
    "vandra_ikine_analytic(vandra_link(a=1), T)", ..
        "vandra_ikine_analytic: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got a link (vandra_link): vandra_robot(link) makes a robot of it"
    "vandra_ikine_analytic(vandra_model(""scara""), T)", ..
        "vandra_ikine_analytic: the closed form needs a six-axis arm with a spherical wrist (the geometry of the PUMA 560), but it has 4 joints, not six; vandra_ikine solves this robot numerically"
    "vandra_ikine_analytic(vandra_model(""stanford""), T)", ..
        "vandra_ikine_analytic: the closed form needs a six-axis arm with a spherical wrist (the geometry of the PUMA 560), but joint 3 is not revolute; vandra_ikine solves this robot numerically"
    "vandra_ikine_analytic(wristless, T)", ..
        "vandra_ikine_analytic: the closed form needs a six-axis arm with a spherical wrist (the geometry of the PUMA 560), but the axes of joints 4, 5 and 6 do not meet in one point; vandra_ikine solves this robot numerically"
    "vandra_ikine_analytic(puma, T, ""All"")", ..
        "vandra_ikine_analytic: argument 3 must be ""all"" or qref, the reference joints; got ""All"""
    "vandra_ikine_analytic(puma, T, list())", ..
        "vandra_ikine_analytic: argument 3 must be ""all"" or qref, the reference joints; got a list"
    "vandra_ikine_analytic(puma, T2, zeros(3, 6))", ..
        "vandra_ikine_analytic: argument 3 (qref) must be 1 x 6 (one for every target) or 2 x 6 (one per target); got 3 x 6"
    "vandra_ikine_analytic(puma, T, [0 0 0 0 %nan 0])", ..
        "vandra_ikine_analytic: argument 3 (qref) must be finite; qref(1, 5) is %nan"
    "vandra_ikine_analytic(puma, ones(4, 3))", ..
        "vandra_ikine_analytic: argument 2 (T) must be a 4 x 4N stack of homogeneous transforms, one per target; got 4 x 3"
    "[a, b, c] = vandra_ikine_analytic(puma, T)", ..
        "vandra_ikine_analytic: Wrong number of output argument(s): 0 to 2 expected."
    "vandra_manipulability(puma, zeros(1, 6), ""whole"")", ..
        "vandra_manipulability: argument 3 must be ""translation"" or ""rotation"" or ""all"""
    "vandra_manipulability(puma, zeros(1, 5))", ..
        "vandra_manipulability: argument 2 (Q) must have 6 columns (Naxis), one row per sample; got 1 x 5"
    "vandra_manipulability(puma, zeros(6, 1))", ..
        "vandra_manipulability: argument 2 (Q) must have 6 columns (Naxis), one row per sample; got 6 x 1: one column per sample? Give Q'' instead"
    "vandra_manipulability(""puma560"", zeros(1, 6))", ..
        "vandra_manipulability: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got ""puma560"""
    "vandra_manipulability([""puma560"", ""scara""], zeros(1, 6))", ..
        "vandra_manipulability: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got a matrix of strings"
    "vandra_manipulability(vandra_link(a=1), 0)", ..
        "vandra_manipulability: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got a link (vandra_link): vandra_robot(link) makes a robot of it"
    "vandra_manipulability(puma)", ..
        "vandra_manipulability: Wrong number of input argument(s): 2 to 3 expected."
    "[a, b] = vandra_manipulability(puma, zeros(1, 6))", ..
        "vandra_manipulability: Wrong number of output argument(s): 1 expected."
];
for k = 1:size(cases, 1)
    assert_checkerror(cases(k, 1), cases(k, 2));
end

// A refused call assigns nothing.
Q = "before";
execstr("Q = vandra_ikine(puma, T, tol=-1);", "errcatch");
assert_checkequal(Q, "before");
