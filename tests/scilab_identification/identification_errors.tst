// <-- CLI SHELL MODE -->
// The refusals of vandra_id_derivatives, vandra_fd_derivatives, vandra_regressor,
// vandra_dynparams and vandra_base_params: every message exact, never a result. The derivative
// commands and the regressor share the body of the dynamics commands (their joint matrices named
// in the messages with the sizes expected and given); vandra_dynparams names the parameter, the
// link and what was given.
exec(get_absolute_file_path("identification_errors.tst") + "identification_helpers.sce", -1);

arm = vandra_model("planar2");   // Naxis = 2
Q = [0.1 0.2; 0.3 0.4; 0.5 0.6];
g = [0 0 9.81];
p = vandra_dynparams(arm);

// The argument and output counts are the host's own checks (errors 77 and 78).
counts = [
    "vandra_id_derivatives(arm, Q, Q)", "vandra_id_derivatives: Wrong number of input argument(s): 4 to 5 expected."
    "vandra_id_derivatives(arm, Q, Q, Q, g, g)", "vandra_id_derivatives: Wrong number of input argument(s): 4 to 5 expected."
    "vandra_fd_derivatives(arm)", "vandra_fd_derivatives: Wrong number of input argument(s): 4 to 5 expected."
    "vandra_regressor(arm, Q)", "vandra_regressor: Wrong number of input argument(s): 4 to 5 expected."
    "vandra_base_params()", "vandra_base_params: Wrong number of input argument(s): 1 expected."
    "vandra_base_params(arm, 1)", "vandra_base_params: Wrong number of input argument(s): 1 expected."
];
for k = 1:size(counts, 1)
    td_assert_refused(counts(k, 1), counts(k, 2), 77);
end
outputs = [
    "[a, b, c] = vandra_id_derivatives(arm, Q, Q, Q)", "vandra_id_derivatives: Wrong number of output argument(s): 0 to 2 expected."
    "[a, b, c, d] = vandra_fd_derivatives(arm, Q, Q, Q)", "vandra_fd_derivatives: Wrong number of output argument(s): 0 to 3 expected."
    "[a, b, c] = vandra_base_params(arm)", "vandra_base_params: Wrong number of output argument(s): 0 to 2 expected."
];
for k = 1:size(outputs, 1)
    assert_checkerror(outputs(k, 1), outputs(k, 2), 78);
end
assert_checkerror("[a, b] = vandra_regressor(arm, Q, Q, Q)", ..
    "vandra_regressor: Wrong number of output argument(s): 1 expected.", 999);

cases = [
    // The joint matrices, named, with the sizes expected and given.
    "vandra_id_derivatives(arm, Q, Q(:, 1), Q)", "vandra_id_derivatives: argument 3 (QD) must be 3 x 2 like Q (one row per sample, Naxis columns); got 3 x 1"
    "vandra_id_derivatives(arm, Q, Q, Q(1:2, :))", "vandra_id_derivatives: argument 4 (QDD) must be 3 x 2 like Q (one row per sample, Naxis columns); got 2 x 2"
    "vandra_id_derivatives(arm, ""Q"", Q, Q)", "vandra_id_derivatives: argument 2 (Q) must be a real matrix"
    "vandra_id_derivatives(arm, Q, Q + %i, Q)", "vandra_id_derivatives: argument 3 (QD) must be a real matrix with two dimensions"
    "vandra_fd_derivatives(arm, Q, Q, ones(3, 3))", "vandra_fd_derivatives: argument 4 (TAU) must be 3 x 2 like Q (one row per sample, Naxis columns); got 3 x 3"
    "vandra_fd_derivatives(arm, Q, [], Q)", "vandra_fd_derivatives: argument 3 (QD) must be 3 x 2 like Q (one row per sample, Naxis columns); got 0 x 0"
    "vandra_regressor(arm, Q, Q, int8(Q))", "vandra_regressor: argument 4 (QDD) must be a real matrix"
    "vandra_regressor(arm, ones(3, 2, 2), Q, Q)", "vandra_regressor: argument 2 (Q) must be a real matrix with two dimensions"
    // Gravity: 3 elements.
    "vandra_id_derivatives(arm, Q, Q, Q, [1 2])", "vandra_id_derivatives: argument 5 (g) must hold 3 values, the acceleration of the base; got 1 x 2"
    "vandra_fd_derivatives(arm, Q, Q, Q, ""down"")", "vandra_fd_derivatives: argument 5 (g) must be a real matrix"
    "vandra_regressor(arm, Q, Q, Q, [])", "vandra_regressor: argument 5 (g) must hold 3 values, the acceleration of the base; got 0 x 0"
    // Robot descriptions, with vandra's decoding messages.
    "vandra_id_derivatives(3, Q, Q, Q)", "	Unknown type for robot object"
    "vandra_regressor(""puma560"", Q, Q, Q)", "vandra_regressor: argument 1 (robot) must be a robot description such as vandra_model(""puma560""); got ""puma560"""
    "vandra_base_params(list(1))", "	Unknown type for robot object"
    // A mass matrix without inverse.
    "vandra_fd_derivatives(vandra_robot(vandra_link(a=1)), 0, 0, 0)", "vandra_fd_derivatives: the mass matrix of sample 1 is singular at joint 1"
];
for k = 1:size(cases, 1)
    td_assert_refused(cases(k, 1), cases(k, 2));
end

// A regressor larger than a Scilab matrix is refused before anything is allocated.
ten = vandra_robot(list(vandra_link(a=1, m=1), vandra_link(a=1, m=1), vandra_link(a=1, m=1), ..
    vandra_link(a=1, m=1), vandra_link(a=1, m=1), vandra_link(a=1, m=1), vandra_link(a=1, m=1), ..
    vandra_link(a=1, m=1), vandra_link(a=1, m=1), vandra_link(a=1, m=1)));
big = zeros(1600000, 10);
td_assert_refused("vandra_regressor(ten, big, big, big)", "vandra_regressor: the result for " + ..
    "1600000 samples, 16000000 x 140, has more elements than a Scilab matrix holds (2147483647)");
clear big

// vandra_dynparams: the robot as vandra reads it, then p.
hand = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "hand-built", "", "", list(list("link", 1, 0, 0, 0, 0, 0, 0, 1, [0 0 0], zeros(3, 3), 0, 0, ..
    0, [0 0])), 1, 0, g);
bad_p = p;
bad_p(2) = %nan;
massless = p;
massless(15) = 0;
massless(17) = 0.5;
negative = p;
negative(1) = -1;
not_rigid = p;
not_rigid(7) = -5;
dynparams = [
    "vandra_dynparams()", "vandra_dynparams: a robot description and perhaps a parameter vector expected, as in p = vandra_dynparams(rob) or rob = vandra_dynparams(rob, p)"
    "vandra_dynparams(3)", "vandra_dynparams: not a robot description (a typed list); got 3"
    "vandra_dynparams(arm, p(1:27))", "vandra_dynparams: p must be a real vector of 28 values, 14 for each of the 2 links; got a 27x1 matrix"
    "vandra_dynparams(arm, matrix(p, 14, 2))", "vandra_dynparams: p must be a real vector of 28 values, 14 for each of the 2 links; got a 14x2 matrix"
    "vandra_dynparams(arm, p + %i)", "vandra_dynparams: p must be a real vector of 28 values, 14 for each of the 2 links; got a complex 28x1 matrix"
    "vandra_dynparams(arm, ""p"")", "vandra_dynparams: p must be a real vector of 28 values, 14 for each of the 2 links; got ""p"""
    "vandra_dynparams(arm, bad_p)", "vandra_dynparams: p must be finite; p(2) is %nan"
    "vandra_dynparams(arm, massless)", "vandra_dynparams: link 2: p(15) (m) is 0 but p(16:18) (m*r) is not: a link without mass has no first moment"
    "vandra_dynparams(hand, p(1:14))", "vandra_dynparams: link 1 is a hand-built list; convert the robot first with rob = vandra_robot(rob)"
    "vandra_dynparams(arm, negative)", "vandra_dynparams: link 1: m (mass) must be 0 or more; got -1"
];
for k = 1:size(dynparams, 1)
    td_assert_refused(dynparams(k, 1), dynparams(k, 2), 10000);
end
assert_checkerror("vandra_dynparams(arm, p, p)", "Wrong number of input arguments.");
// An inertia about the centre of mass that no body has, as vandra_link says it.
assert_checkerror("vandra_dynparams(arm, not_rigid)", "vandra_dynparams: link 1: I (inertia) " + ..
    "must be positive semi-definite; its principal moments are -5, 0, 0");
// A hand-built robot converted first takes the parameters.
assert_checkequal(vandra_dynparams(vandra_dynparams(vandra_robot(hand), p(1:14))), p(1:14));
