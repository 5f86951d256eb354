// The steps of the identification demo (identification.dem.sce), as functions that its test
// calls too: an excitation trajectory of sums of sines per joint, the measured torques with
// noise, the base parameters found by least squares, the torques they predict.
//   exec(<demos folder> + "identification_steps.sce", -1);

// Joint positions, velocities and accelerations at the times t (a column) of a periodic
// excitation: per joint j, q(t) = q0(j) + sum over k of a(j, k) sin(k wf t) / (k wf), a finite
// Fourier series of fundamental frequency wf (rad/s), one row per sample.
function [Q, QD, QDD] = zrl_excitation(t, q0, a, wf)
    n = size(a, 1);
    S = size(t, "*");
    Q = ones(S, 1) * q0;
    QD = zeros(S, n);
    QDD = zeros(S, n);
    for k = 1:size(a, 2)
        w = k * wf;
        Q = Q + sin(w * t) * (a(:, k)' / w);
        QD = QD + cos(w * t) * a(:, k)';
        QDD = QDD - sin(w * t) * (w * a(:, k)');
    end
endfunction

// Random Fourier coefficients of an excitation for n joints and `harmonics` harmonics, each
// joint's velocity amplitude spread over the harmonics (rad/s).
function a = zrl_excitation_coefficients(n, harmonics, speed)
    a = speed * (2 * rand(n, harmonics) - 1) / harmonics;
endfunction

// vandra's torques with Gaussian noise of `level` times each joint's RMS torque, and that noise's
// standard deviation per joint (1 x n).
function [T, sigma] = zrl_measured(arm, Q, QD, QDD, level)
    T = vandra(arm, Q, QD, QDD);
    sigma = level * sqrt(mean(T.^2, "r"));
    T = T + rand(T, "normal") .* (ones(size(T, 1), 1) * sigma);
endfunction

// The base parameters by least squares from the regressor's base columns and the torques T
// (S x n), each joint's rows weighted by the inverse of its noise's standard deviation sigma
// (1 x n), so that every row weighs as much as the information it holds; idx as
// vandra_base_params gives it.
function beta = zrl_identify(arm, Q, QD, QDD, T, idx, sigma)
    Y = vandra_regressor(arm, Q, QD, QDD);
    weight = matrix((1 ./ sigma)' * ones(1, size(T, 1)), -1, 1);   // the rows' order: sample by sample
    beta = (Y(:, idx) .* (weight * ones(idx))) \ (matrix(T', -1, 1) .* weight);
endfunction

// The torques (S x n) that the base parameters beta predict along a trajectory.
function T = zrl_predicted(arm, Q, QD, QDD, idx, beta)
    Y = vandra_regressor(arm, Q, QD, QDD);
    T = matrix(Y(:, idx) * beta, arm.n, -1)';
endfunction
