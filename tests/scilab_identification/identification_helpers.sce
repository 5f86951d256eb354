// Shared by the tests of the derivatives and the regressor: the arms and comparisons of the
// dynamics commands' tests, samples away from zero velocity, differences of a command in one
// joint's coordinates, and the stacking of torques as the regressor's rows.
//   exec(<this folder> + "identification_helpers.sce", -1);
exec(get_absolute_file_path("identification_helpers.sce") + "../scilab_dynamics/terms_helpers.sce", -1);

// S samples of n joints with velocities of 0.2 to 1.2 in magnitude, where Coulomb friction is
// constant.
function [Q, QD, QDD] = ti_samples(n, S)
    [Q, QD, QDD] = td_samples(n, S);
    QD = sign(QD) .* (0.2 + abs(QD));
endfunction

// The central difference of f (a function of the S x n matrix X, giving an S x n matrix) in
// column j of X, sample by sample, each sample with the step h = cbrt(%eps) max(1, |x|) of its own
// value; with order 4, the fourth-order difference of step 1e-3 max(1, |x|).
function D = ti_difference(f, X, j, order)
    H = zeros(X);
    if order == 2 then
        H(:, j) = %eps^(1/3) * max(1, abs(X(:, j)));
        D = (f(X + H) - f(X - H)) ./ (2 * H(:, j) * ones(1, size(X, 2)));
    else
        H(:, j) = 1e-3 * max(1, abs(X(:, j)));
        D = (-f(X + 2 * H) + 8 * f(X + H) - 8 * f(X - H) + f(X - 2 * H)) ./ ..
            (12 * H(:, j) * ones(1, size(X, 2)));
    end
endfunction

// Sample j's n x n matrix of differences from the column differences D(k) (k = 1..n, each S x n):
// its column k is row j of D(k).
function M = ti_sample_matrix(D, j)
    n = size(D);
    M = zeros(n, n);
    for k = 1:n
        M(:, k) = D(k)(j, :)';
    end
endfunction

// S x n torques as the regressor's rows: sample j's joints in rows (j-1) n + 1 .. j n.
function t = ti_stacked(T)
    t = matrix(T', -1, 1);
endfunction
