// Scilab-level benchmark of the derivatives of the dynamics and the regressor, in one scilab-cli
// process, six-axis arm with its drives (vandra_model("puma560")), S = 10^5 samples; each command
// and its reference run in turn in every repetition, and the ratios are the medians of the
// repetitions' ratios:
//   vandra_id_derivatives (both matrices) against one vandra call on the same samples, and
//     central differences through vandra (4 Naxis calls, the matrices assembled);
//   vandra_fd_derivatives (all three) against one vandra_accel call;
//   vandra_regressor against zeros() of its size: allocating and writing such a matrix.
// Every comparison first checks that both sides agree.
//   scilab-cli -nb -quit -e "zrl_bench_build = '<build>'; exec('bench/derivatives.sce', -1);"
// Optional: zrl_bench_reps (default 7). Ends with exit code 1 when a check fails, 2 when a target
// is missed.

lines(0);
funcprot(0);
if ~exists("zrl_bench_build") then
    error("derivatives.sce: set zrl_bench_build to the benchmark build folder first");
end
reps = 7;
if exists("zrl_bench_reps") then
    reps = max(1, zrl_bench_reps);
end
exec(zrl_bench_build + "/loader.sce", -1);

failures = 0;
misses = 0;
function check(what, ok)
    verdict = "ok";
    if ~ok then
        verdict = "FAILED";
    end
    mprintf("  check %-70s %s\n", what, verdict);
    if ~ok then
        failures = failures + 1;
        failures = resume(failures);
    end
endfunction
function target(what, ok)
    verdict = "met";
    if ~ok then
        verdict = "MISSED";
    end
    mprintf("  %-92s %s\n", what, verdict);
    if ~ok then
        misses = misses + 1;
        misses = resume(misses);
    end
endfunction

// The derivative matrices by central differences through vandra: 4 Naxis calls on all samples,
// each difference written into its column of every sample's block.
function [Dq, Dqd] = central_differences(rob, Q, QD, QDD)
    [S, n] = size(Q);
    Dq = zeros(n, n * S);
    Dqd = Dq;
    for j = 1:n
        H = zeros(S, n);
        H(:, j) = %eps^(1/3) * max(1, abs(Q(:, j)));
        Dq(:, j:n:$) = ((vandra(rob, Q + H, QD, QDD) - vandra(rob, Q - H, QD, QDD)) ./ ..
            (2 * H(:, j) * ones(1, n)))';
        H(:, j) = %eps^(1/3) * max(1, abs(QD(:, j)));
        Dqd(:, j:n:$) = ((vandra(rob, Q, QD + H, QDD) - vandra(rob, Q, QD - H, QDD)) ./ ..
            (2 * H(:, j) * ones(1, n)))';
    end
endfunction

rob = vandra_model("puma560");
n = rob.n;
P = 14 * n;
S = 1e5;
rand("seed", 8);
Q = (2 * rand(S, n) - 1) * %pi;
QD = sign(rand(S, n) - 0.5) .* (0.2 + 1.8 * rand(S, n));   // away from zero velocity
QDD = 10 * rand(S, n) - 5;
TAU = vandra(rob, Q, QD, QDD);

mprintf("Derivatives and regressor, Scilab level: PUMA 560 with drives, S = %d, %d repetitions\n", ..
    S, reps);

// ---- Checks, on the first 200 samples ----------------------------------------------------------
L = 200;
[A, B] = vandra_id_derivatives(rob, Q(1:L, :), QD(1:L, :), QDD(1:L, :));
[Ac, Bc] = central_differences(rob, Q(1:L, :), QD(1:L, :), QDD(1:L, :));
scale = max(1, max(abs([A, B])));
check("vandra_id_derivatives = central differences of vandra (1e-6 relative)", ..
    max(abs([A - Ac, B - Bc])) <= 1e-6 * scale);
[Fq, Fqd, Minv] = vandra_fd_derivatives(rob, Q(1:L, :), QD(1:L, :), TAU(1:L, :));
check("vandra_fd_derivatives: the slope of the accelerations in tau is M^-1 (1e-12)", ..
    max(abs(Minv(:, 1:n) * vandra_inertia(rob, Q(1, :)) - eye(n, n))) <= 1e-12);
Y = vandra_regressor(rob, Q(1:L, :), QD(1:L, :), QDD(1:L, :));
T = TAU(1:L, :)';
check("vandra_regressor * vandra_dynparams = vandra (1e-12 relative)", ..
    max(abs(Y * vandra_dynparams(rob) - T(:))) <= 1e-12 * max(abs(T)));
clear A B Ac Bc Fq Fqd Minv Y T

// ---- Timing ------------------------------------------------------------------------------------
// Seconds per call of each side, one call each per repetition in this order.
t = zeros(reps, 7);
for k = 1:reps
    r = []; tic(); r = vandra(rob, Q, QD, QDD); t(k, 1) = toc();
    r = []; r2 = []; tic(); [r, r2] = vandra_id_derivatives(rob, Q, QD, QDD); t(k, 2) = toc();
    r = []; r2 = []; tic(); [r, r2] = central_differences(rob, Q, QD, QDD); t(k, 3) = toc();
    r = []; r2 = []; tic(); r = vandra_accel(rob, Q, QD, TAU); t(k, 4) = toc();
    r = []; tic(); [r, r2, r3] = vandra_fd_derivatives(rob, Q, QD, TAU); t(k, 5) = toc();
    r = []; r2 = []; r3 = []; tic(); r = zeros(S * n, P); t(k, 6) = toc();
    r = []; tic(); r = vandra_regressor(rob, Q, QD, QDD); t(k, 7) = toc();
    r = [];
end
per = median(t, "r") / S * 1e9;
ratio = [median(t(:, 2) ./ t(:, 1)), median(t(:, 3) ./ t(:, 2)), median(t(:, 5) ./ t(:, 4)), ..
    median(t(:, 7) ./ t(:, 6))];

mprintf("\nns per sample (median of %d repetitions):\n", reps);
names = ["vandra", "vandra_id_derivatives, both", "central differences through vandra", ..
    "vandra_accel", "vandra_fd_derivatives, all three", "zeros(S*6, 84)", "vandra_regressor"];
for c = 1:7
    mprintf("  %-40s %10.1f\n", names(c), per(c));
end
mprintf("\nratios (medians of the repetitions'' ratios):\n");
target(msprintf("vandra_id_derivatives: %.2fx one vandra call (at most 3x)", ratio(1)), ratio(1) <= 3);
target(msprintf("vandra_id_derivatives: %.1fx faster than central differences through vandra " + ..
    "(at least 5x)", ratio(2)), ratio(2) >= 5);
target(msprintf("vandra_fd_derivatives: %.2fx one vandra_accel call (at most 3x)", ratio(3)), ..
    ratio(3) <= 3);
target(msprintf("vandra_regressor: %.2fx allocating and writing a matrix of its size (at most 2x)", ..
    ratio(4)), ratio(4) <= 2);
if failures > 0 then
    exit(1);
end
if misses > 0 then
    exit(2);
end
