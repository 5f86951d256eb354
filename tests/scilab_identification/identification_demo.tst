// <-- CLI SHELL MODE -->
// The steps of the identification demo without noise: on the demo's excitation of the six-axis
// arm, least squares on the base columns of the regressor give back the base parameters of the
// model, beta = B' p, to 1e-9 (every one of them, relative to the largest), and the torques they
// predict on another trajectory are vandra's to 1e-9; in both conventions.
exec(get_absolute_file_path("identification_demo.tst") + "../../demos/identification_steps.sce", -1);

for dh = ["standard", "modified"]
    arm = vandra_model("puma560", dh);
    n = arm.n;
    rand("seed", 2024);
    wf = 2 * %pi * 0.1;
    t = (0:0.01:20)';
    q0 = [0, %pi / 2, -%pi / 2, 0, 0, 0];
    [Q, QD, QDD] = zrl_excitation(t, q0, zrl_excitation_coefficients(n, 5, 2.5), wf);
    [T, sigma] = zrl_measured(arm, Q, QD, QDD, 0.02);   // only for the weights
    [idx, B] = vandra_base_params(arm);
    beta_model = B' * vandra_dynparams(arm);
    beta = zrl_identify(arm, Q, QD, QDD, vandra(arm, Q, QD, QDD), idx, sigma);
    assert_checktrue(max(abs(beta - beta_model)) <= 1e-9 * max(abs(beta_model)));
    assert_checktrue(norm(beta - beta_model) <= 1e-9 * norm(beta_model));
    big = abs(beta_model) > 1e-6 * max(abs(beta_model));
    assert_checktrue(and(abs(beta(big) - beta_model(big)) <= 1e-9 * abs(beta_model(big))));

    // The excitation is what it says: velocities and accelerations the derivatives of the angles.
    h = 1e-5;
    rand("seed", 2024);
    a = zrl_excitation_coefficients(n, 5, 2.5);
    [Qp, QDp] = zrl_excitation(t + h, q0, a, wf);
    [Qm, QDm] = zrl_excitation(t - h, q0, a, wf);
    assert_checkalmostequal((Qp - Qm) / (2 * h), QD, 1e-7, 1e-7);
    assert_checkalmostequal((QDp - QDm) / (2 * h), QDD, 1e-7, 1e-7);

    t2 = (0:0.01:5)';
    [Q2, QD2, QDD2] = zrl_excitation(t2, q0, zrl_excitation_coefficients(n, 5, 2.0), wf);
    P2 = zrl_predicted(arm, Q2, QD2, QDD2, idx, beta);
    T2 = vandra(arm, Q2, QD2, QDD2);
    assert_checktrue(max(abs(P2 - T2)) <= 1e-9 * max(abs(T2)));
end
