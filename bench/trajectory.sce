// Scilab-level benchmark of the trajectory functions, run by bench_scilab.sce after its own
// tables (it uses median_time, peak_growth_mb, check_close, target and reps from there): N = 1e6
// samples of a six-joint quintic, a six-joint synchronised trapezoid and a Cartesian
// straight-line motion, each against a vectorised pure-Scilab version of the same computation
// measured in turn in every repetition; the results compared; the memory a call takes beyond its
// results.

// ---- Pure-Scilab references, vectorised over the samples ----------------------------------------

function [Q, QD, QDD] = ref_quintic(q0, q1, t)
    T = t($) - t(1);
    x = (t - t(1)) / T;
    d = q1 - q0;
    s = x.^3 .* (10 - 15 * x + 6 * x.^2);
    sd = 30 * x.^2 .* (1 - x).^2 / T;
    sdd = 60 * x .* (1 - x) .* (1 - 2 * x) / T^2;
    Q = ones(t) * q0 + s * d;
    QD = sd * d;
    QDD = sdd * d;
endfunction

// Synchronised to the slowest joint, the others at their least acceleration, as
// vandra_traj_trapezoid plans them.
function [Q, QD, QDD, t] = ref_trapezoid(q0, q1, vmax, amax, dt)
    n = size(q0, "*");
    d = q1 - q0;
    x = abs(d);
    v = vmax .* ones(1, n);
    a = amax .* ones(1, n);
    shortest = x ./ v + v ./ a;
    triangle = x .* a < v.^2;
    shortest(triangle) = 2 * sqrt(x(triangle) ./ a(triangle));
    T = max(shortest);
    K = ceil(T / dt - 1e-9);
    t = [(0:K - 1)' * dt; T];
    N = size(t, 1);
    Q = zeros(N, n);
    QD = Q;
    QDD = Q;
    for k = 1:n
        if x(k) == 0 then
            Q(:, k) = q0(k);
            continue
        end
        ramp = T / 2;
        if 2 * x(k) > v(k) * T then
            ramp = T - x(k) / v(k);
        end
        vc = sign(d(k)) * x(k) / (T - ramp);
        ac = vc / ramp;
        up = t < ramp;
        down = t > T - ramp;
        cruise = ~up & ~down;
        if or(up) then
            Q(up, k) = q0(k) + ac * t(up).^2 / 2;
            QD(up, k) = ac * t(up);
            QDD(up, k) = ac;
        end
        if or(cruise) then
            Q(cruise, k) = q0(k) + vc * ramp / 2 + vc * (t(cruise) - ramp);
            QD(cruise, k) = vc;
        end
        if or(down) then
            w = t(down) - T;
            Q(down, k) = q1(k) - ac * w.^2 / 2;
            QD(down, k) = -ac * w;
            QDD(down, k) = -ac;
        end
    end
endfunction

// The straight line and the turn about one axis on the quintic law: Rodrigues' formula for the
// nine rotation elements over all samples at once.
function [T, V] = ref_cartesian(T0, T1, t)
    D = t($) - t(1);
    x = (t - t(1)) / D;
    s = x.^3 .* (10 - 15 * x + 6 * x.^2);
    sd = 30 * x.^2 .* (1 - x).^2 / D;
    R0 = T0(1:3, 1:3);
    Rr = T1(1:3, 1:3) * R0';
    angle = acos(max(-1, min(1, (trace(Rr) - 1) / 2)));
    axis = [Rr(3, 2) - Rr(2, 3); Rr(1, 3) - Rr(3, 1); Rr(2, 1) - Rr(1, 2)] / (2 * sin(angle));
    K = [0 -axis(3) axis(2); axis(3) 0 -axis(1); -axis(2) axis(1) 0];
    B = K * R0;
    C = K * K * R0;
    si = sin(s * angle);
    ve = 1 - cos(s * angle);
    N = size(t, 1);
    T = zeros(4, 4 * N);
    for c = 1:3
        for r = 1:3
            T(r, c:4:$) = (R0(r, c) + B(r, c) * si + C(r, c) * ve)';
        end
    end
    dp = T1(1:3, 4) - T0(1:3, 4);
    for r = 1:3
        T(r, 4:4:$) = (T0(r, 4) + s * dp(r))';
    end
    T(4, 4:4:$) = 1;
    V = [dp * sd'; angle * axis * sd'];
endfunction

// ---- Measurements -------------------------------------------------------------------------------

// Median times of the command and the reference, each run in turn in every repetition, and the
// median of the repetitions' ratios.
function [t_cmd, t_ref, ratio, r_cmd, r_ref] = paired(f_cmd, f_ref, args, reps)
    tc = zeros(reps, 1);
    tr = tc;
    for k = 1:reps
        r_cmd = [];
        r_ref = [];
        tic();
        r_cmd = f_cmd(args(:));
        tc(k) = toc();
        tic();
        r_ref = f_ref(args(:));
        tr(k) = toc();
    end
    t_cmd = median(tc);
    t_ref = median(tr);
    ratio = median(tc ./ tr);
endfunction

// Each function's results as one list, so that paired can hold them.
function r = cmd_quintic(q0, q1, t)
    [Q, QD, QDD] = vandra_traj_quintic(q0, q1, t);
    r = list(Q, QD, QDD);
endfunction
function r = ref_quintic_all(q0, q1, t)
    [Q, QD, QDD] = ref_quintic(q0, q1, t);
    r = list(Q, QD, QDD);
endfunction
function r = cmd_trapezoid(q0, q1, vmax, amax, dt)
    [Q, QD, QDD, t] = vandra_traj_trapezoid(q0, q1, vmax, amax, dt=dt);
    r = list(Q, QD, QDD, t);
endfunction
function r = ref_trapezoid_all(q0, q1, vmax, amax, dt)
    [Q, QD, QDD, t] = ref_trapezoid(q0, q1, vmax, amax, dt);
    r = list(Q, QD, QDD, t);
endfunction
function r = cmd_cartesian(T0, T1, t)
    [T, V] = vandra_traj_cartesian(T0, T1, t);
    r = list(T, V);
endfunction
function r = ref_cartesian_all(T0, T1, t)
    [T, V] = ref_cartesian(T0, T1, t);
    r = list(T, V);
endfunction

traj_N = 1e6;
q0 = [0, %pi/2, -%pi/2, 0, 0, 0];
q1 = [%pi/3, %pi/6, -%pi/3, %pi/4, %pi/3, -%pi/6];
vmax = [1, 1, 1.5, 2, 2, 2];
amax = [2, 2, 3, 4, 4, 4];
t_quintic = linspace(0, 2, traj_N)';
plan = vdr_traj_trapezoid(q0, q1, vmax, amax, [], [], 1);
dt = plan(4, 1) / (traj_N - 1) * (1 + 1e-12);   // traj_N samples, the last at the end
c = cos(2 * %pi / 3);
s = sin(2 * %pi / 3);
T0 = [eye(3, 3), [0.6; -0.3; 0.2]; 0 0 0 1];
T1 = [[c -s 0; s c 0; 0 0 1] * [1 0 0; 0 0 -1; 0 1 0], [0.2; 0.5; 0.7]; 0 0 0 1];

traj_names = ["vandra_traj_quintic", "vandra_traj_trapezoid", "vandra_traj_cartesian"];
traj_args = list(list(q0, q1, t_quintic), list(q0, q1, vmax, amax, dt), list(T0, T1, t_quintic));
traj_cmd = list(cmd_quintic, cmd_trapezoid, cmd_cartesian);
traj_ref = list(ref_quintic_all, ref_trapezoid_all, ref_cartesian_all);
traj_results = ["Q, QD, QDD: 3 x N x 6", "Q, QD, QDD, t: 3 x N x 6 + N", "T, V: 16 N + 6 N"];
traj_doubles = [18, 19, 22] * traj_N;
traj = zeros(3, 5);   // s per call: command, reference; ratio; peak growth, results (MB)
for k = 1:3
    [t_cmd, t_ref, ratio, r_cmd, r_ref] = paired(traj_cmd(k), traj_ref(k), traj_args(k), reps);
    worst = 0;
    for i = 1:size(r_cmd)
        scale = max(1, max(abs(r_ref(i))));
        worst = max(worst, max(abs(r_cmd(i) - r_ref(i))) / scale);
    end
    check_close(msprintf("%s = vectorised Scilab (N %d), relative", traj_names(k), traj_N), ..
        worst, 0, 1e-9);
    r_cmd = [];
    r_ref = [];
    f = traj_cmd(k);
    traj(k, :) = [t_cmd, t_ref, ratio, peak_growth_mb(f, traj_args(k)(:)), 8 * traj_doubles(k) / 2^20];
end
clear r_cmd r_ref t_quintic

mprintf("\nTrajectories, N = %d samples, six joints (ms per call; the command and the vectorised\n", traj_N);
mprintf("pure-Scilab version measured in turn in every repetition; ratio: median of the repetitions'' ratios)\n");
mprintf("%-24s %-30s %9s %11s %7s %9s %9s\n", "function", "results", "command", "vectorised", ..
    "ratio", "peak MB", "results");
for k = 1:3
    mprintf("%-24s %-30s %9.1f %11.1f %6.2fx %9.1f %9.1f\n", traj_names(k), traj_results(k), ..
        traj(k, 1) * 1e3, traj(k, 2) * 1e3, traj(k, 3), traj(k, 4), traj(k, 5));
end

mprintf("\nTargets of the trajectory functions, as ratios of this run\n");
for k = 1:3
    target(msprintf("%s, N %d: %.2fx the vectorised Scilab time (at most 0.5x)", traj_names(k), ..
        traj_N, traj(k, 3)), traj(k, 3) <= 0.5);
end
traj_extra = max(traj(:, 4) - traj(:, 5));
target(msprintf("the trajectory functions'' memory: at most %.1f MB beyond the results", ..
    max(0, traj_extra)), traj_extra <= 2);
