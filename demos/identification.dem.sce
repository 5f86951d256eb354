// Identification of the dynamic parameters of a six-axis arm: the arm follows an excitation
// trajectory (a sum of sines per joint) while its torques are "measured" (vandra's, with noise of
// 2 % of each joint's RMS torque); its base parameters (vandra_base_params) are found by weighted
// least squares on the regressor (vandra_regressor); the figure shows, on a second trajectory, the
// torques they predict over the measured ones, and the console the relative errors and the
// largest base parameters. Runs with the toolbox loaded.

function zrl_demo_identification()
    exec(get_absolute_file_path("identification.dem.sce") + "identification_steps.sce", -1);
    arm = vandra_model("puma560");
    n = arm.n;
    seed = rand("seed");
    rand("seed", 2024);

    // Excitation: 20 s, two periods of a Fourier series of five harmonics of 0.1 Hz, at 100 Hz.
    wf = 2 * %pi * 0.1;
    t = (0:0.01:20)';
    q0 = [0, %pi / 2, -%pi / 2, 0, 0, 0];
    [Q, QD, QDD] = zrl_excitation(t, q0, zrl_excitation_coefficients(n, 5, 2.5), wf);
    [T, sigma] = zrl_measured(arm, Q, QD, QDD, 0.02);

    // The base parameters, their values in the model (beta = B' p) and their estimates, from
    // the measured torques and, for comparison, from the exact ones.
    [idx, B] = vandra_base_params(arm);
    beta_model = B' * vandra_dynparams(arm);
    beta = zrl_identify(arm, Q, QD, QDD, T, idx, sigma);
    exact = zrl_identify(arm, Q, QD, QDD, vandra(arm, Q, QD, QDD), idx, sigma);

    // A new trajectory, measured with new noise, against the torques the estimate predicts.
    t2 = (0:0.01:5)';
    [Q2, QD2, QDD2] = zrl_excitation(t2, q0, zrl_excitation_coefficients(n, 5, 2.0), wf);
    T2 = zrl_measured(arm, Q2, QD2, QDD2, 0.02);
    P2 = zrl_predicted(arm, Q2, QD2, QDD2, idx, beta);
    rand("seed", seed);

    mprintf("Identification of the PUMA 560 (vandra_model(""puma560"")): %d parameters, %d " + ..
        "of them base parameters\n", size(B, 1), size(idx, "*"));
    mprintf("  %d samples of the excitation, torque noise 2 %% of each joint''s RMS torque\n", ..
        size(t, "*"));
    mprintf("  base parameters from exact torques: relative error %.1e\n", ..
        norm(exact - beta_model) / norm(beta_model));
    mprintf("  base parameters from noisy torques: relative error %.1e\n", ..
        norm(beta - beta_model) / norm(beta_model));
    names = ["m", "m*rx", "m*ry", "m*rz", "Ixx", "Iyy", "Izz", "Ixy", "Ixz", "Iyz", "Jm", "B", ..
        "Tc(1)", "Tc(2)"];
    [largest, order] = gsort(abs(beta_model));
    mprintf("  the largest base parameters (each the column''s parameter plus the others that " + ..
        "B combines with it):\n");
    for t = order(1:6)'
        column = idx(t);
        mprintf("    link %d %-6s model %10.5f  identified %10.5f\n", ceil(column / 14), ..
            names(modulo(column - 1, 14) + 1), beta_model(t), beta(t));
    end
    errors = sqrt(sum((P2 - T2).^2, "r") ./ sum(T2.^2, "r"));
    mprintf("  predicted torques on a new trajectory, relative error per joint: %s\n", ..
        strcat(msprintf("%.3f\n", errors'), ", "));
    mprintf("  and all joints together: %.3f\n", norm(P2 - T2) / norm(T2));

    f = scf();
    f.figure_name = "Zerlane and Vandra: identification of a six-axis arm";
    f.axes_size = [1000 760];
    f.background = color("white");
    drawlater();
    for j = 1:n
        subplot(3, 2, j);
        plot(t2, T2(:, j), "-", "color", color(160, 160, 160), "thickness", 3);
        plot(t2, P2(:, j), "-", "color", color(0, 70, 190));
        xtitle(msprintf("joint %d: relative error %.3f", j, errors(j)), "time [s]", ..
            "torque [N m]");
        xgrid(color(225, 225, 225));
        if j == 1 then   // room for the legend above the curves
            a = gca();
            b = a.data_bounds;
            a.data_bounds = [b(1, 1), b(1, 2); b(2, 1), b(2, 2) + 0.7 * (b(2, 2) - b(1, 2))];
            legend(["measured (vandra + 2 % noise)", "predicted by the identified model"], ..
                "in_upper_right");
        end
    end
    drawnow();
endfunction

zrl_demo_identification();
clear zrl_demo_identification;
