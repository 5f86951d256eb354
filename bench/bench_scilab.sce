// Scilab-level benchmarks, in one scilab-cli process: the cost of one call of each command next to
// a builtin's; the conversion commands against their vectorised pure-Scilab versions and against
// the floor (bench/bench_floor.cpp), and vandra against pure-Scilab Newton-Euler (per sample and
// vectorised) and Orocos KDL (bench/bench_kdl.cpp), and the dynamics commands (mass matrix,
// gravity, velocity products, forward dynamics, poses, Jacobian) against KDL's solvers of the
// same quantities; and the trajectory functions against vectorised pure-Scilab versions
// (trajectory.sce). Every comparison checks that both sides give the same results.
//
// Run through bench/run.sh, or:
//   scilab-cli -nb -quit -e "zrl_bench_build = '<build>'; exec('bench/bench_scilab.sce', -1);"
// Optional before the exec: zrl_bench_reps (repetitions, default 7; medians are reported),
// zrl_bench_tmp (folder for the KDL data files, default TMPDIR).
// Ends with exit code 1 when a result check fails, 2 when a performance target is missed.

lines(0);
funcprot(0);
if ~exists("zrl_bench_build") then
    error("bench_scilab.sce: set zrl_bench_build to the benchmark build folder first");
end
reps = 7;
if exists("zrl_bench_reps") then
    reps = max(1, zrl_bench_reps);
end
tmp = TMPDIR;
if exists("zrl_bench_tmp") then
    tmp = zrl_bench_tmp;
end
here = get_absolute_file_path("bench_scilab.sce");
exec(zrl_bench_build + "/loader.sce", -1);
exec(here + "puma560.sce", -1);
exec(here + "conversions.sci", -1);
exec(here + "newton_euler.sci", -1);

// ---- Measuring ---------------------------------------------------------------------------------

// Median wall time of reps calls of f; the previous result is released before each call, so
// that no call runs with its predecessor's result still beside it.
function [t, r] = median_time(f, reps, varargin)
    ts = zeros(reps, 1);
    r = [];
    for k = 1:reps
        r = [];
        tic();
        r = f(varargin(:));
        ts(k) = toc();
    end
    t = median(ts);
endfunction

function kb = status_kb(field)
    s = mgetl("/proc/" + string(getpid()) + "/status");
    line = s(grep(s, field + ":"));
    kb = strtod(stripblanks(strsubst(strsubst(line, field + ":", ""), "kB", "")));
endfunction

// Memory the process takes in addition to what is resident before the call, at its peak during
// one call of f: the peak resident size is reset first (Linux clear_refs).
function mb = peak_growth_mb(f, varargin)
    unix_g("echo 5 > /proc/" + string(getpid()) + "/clear_refs");
    before = status_kb("VmRSS");
    r = f(varargin(:));
    mb = (status_kb("VmHWM") - before) / 1024;
endfunction

// The number that ends the line of the helper programs' output that begins with the words of
// prefix ("floor angles 10000", "kdl 1000"), or %nan.
function v = tagged_value(out, prefix)
    v = %nan;
    want = tokens(prefix);
    n = size(want, "*");
    for k = 1:size(out, "*")
        w = tokens(out(k));
        if size(w, "*") == n + 1 then
            if and(w(1:n) == want) then
                v = strtod(w(n + 1));
            end
        end
    end
endfunction

function out = run_program(cmd)
    [out, status] = unix_g(cmd);
    if status <> 0 then
        error("bench_scilab.sce: failed: " + cmd + ascii(10) + strcat(out, ascii(10)));
    end
endfunction

failures = 0;     // result checks
misses = 0;       // performance targets
function check_close(what, got, expected, tol)
    if or(size(got) <> size(expected)) then
        d = %inf;
    elseif or(isnan(got) <> isnan(expected)) then
        d = %nan;
    else
        d = max(abs(got(~isnan(got)) - expected(~isnan(expected))));
    end
    ok = d <= tol;
    verdict = "ok";
    if ~ok then
        verdict = "FAILED";
    end
    mprintf("  check %-58s max |diff| %.1e (limit %.0e) %s\n", what, d, tol, verdict);
    if ~ok then
        failures = failures + 1;
        failures = resume(failures);
    end
endfunction

function s = machine_line()
    cpu = unix_g("LC_ALL=C lscpu | sed -n ''s/^Model name: *//p''");
    s = msprintf("%s, %s CPUs; load average %s", cpu(1), unix_g("nproc"), ..
                 strsubst(unix_g("cut -d '' '' -f 1-3 /proc/loadavg"), " ", ", "));
endfunction

mprintf("Scilab level (one scilab-cli process, %d repetitions, medians)\n", reps);
mprintf("machine: %s\n", machine_line());

// ---- Per call ----------------------------------------------------------------------------------

// The time of one call of each statement, in loops of `calls` calls inside a function (as in an
// ode right-hand side or a controller's loop), the loops of all statements run in turn in every
// repetition, each right after a loop of the first statement, the reference: medians of the
// repetitions, and medians of the repetitions' ratios to the reference measured just before (the
// machine's pace wanders within seconds). The loop and the assignment of the result are part of
// every call.
function [t, ratio] = per_call(statements, calls, reps)
    n = size(statements, "*");
    for k = 1:n
        execstr("function zrl_bench_loop_" + string(k) + "(calls), for i = 1:calls, r = " + ..
                statements(k) + "; end, endfunction");
        execstr("zrl_bench_loop_" + string(k) + "(100);");   // warm-up
    end
    ts = zeros(n, reps);
    rs = zeros(n, reps);
    for rep = 1:reps
        for k = 1:n
            tic(); zrl_bench_loop_1(calls); reference = toc() / calls;
            execstr("tic(); zrl_bench_loop_" + string(k) + "(calls); ts(k, rep) = toc() / calls;");
            rs(k, rep) = ts(k, rep) / reference;
        end
    end
    t = median(ts, "c");
    ratio = median(rs, "c");
endfunction

// One sample of every command, and the same work as a builtin call: sin on six elements.
rand("seed", 3);
x6 = rand(1, 6);
call_robot = bench_robot(bench_arm(0));
call_robot_mdh = bench_robot(bench_arm(1));
q1 = (2 * rand(1, 6) - 1) * %pi;
qd1 = 4 * rand(1, 6) - 2;
qdd1 = 10 * rand(1, 6) - 5;
x18 = [q1, qd1, qdd1];
tau1 = 10 * rand(1, 6) - 5;
a3 = (2 * rand(1, 3) - 1) * %pi;
a1 = a3(1);
a2 = a3(2);
a3s = a3(3);
T1 = zrl_c_zyz2tr(a3);
R1 = T1(1:3, 1:3);
ilib_verbose(0);
addinter(zrl_bench_build + "/lib/ZrlBench.so", "ZrlBench", ["zrl_bench_empty"; "zrl_bench_walk"; "zrl_bench_direct"]);
call_rows = [
    "sin(x6)",                                "builtin sin, 6 elements"
    "1",                                      "loop and assignment alone"
    "zrl_bench_empty(a3)",                    "floor: a command doing nothing, 1 x 3"
    "zrl_bench_empty(a1, a2, a3s)",           "floor: the same, three scalars"
    "zrl_bench_empty(call_robot, x18)",       "floor: the same, vandra''s arguments"
    "zrl_bench_walk(call_robot, x18)",        "floor: reading the arm''s description"
    "zrl_bench_direct(call_robot, x18)",      "floor: the same from the host''s objects"
    "vandra(call_robot, x18)",                "vandra, [q qd qdd], standard DH"
    "vandra(call_robot, q1, qd1, qdd1)",      "vandra, q, qd, qdd, standard DH"
    "vandra(call_robot_mdh, x18)",            "vandra, [q qd qdd], modified DH"
    "vandra_inertia(call_robot, q1)",         "vandra_inertia, one sample"
    "vandra_gravity(call_robot, q1)",         "vandra_gravity, one sample"
    "vandra_coriolis(call_robot, q1, qd1)",   "vandra_coriolis, one sample"
    "vandra_friction(call_robot, qd1)",       "vandra_friction, one sample"
    "vandra_accel(call_robot, q1, qd1, tau1)", "vandra_accel, one sample"
    "vandra_fkine(call_robot, q1)",           "vandra_fkine, one sample"
    "vandra_fkine(call_robot, q1, ""all"")",  "vandra_fkine, all frames, one sample"
    "vandra_jacobian(call_robot, q1)",        "vandra_jacobian, one sample"];
for b = ["zyz2tr", "rpy2tr", "eul2tr", "xyz2tr"]
    call_rows = [call_rows
        "zrl_c_" + b + "(a3)",                "zrl_c_" + b + ", 1 x 3"
        "zrl_c_" + b + "(a1, a2, a3s)",       "zrl_c_" + b + ", three scalars"];
end
for e = ["tr2zyz", "tr2rpy", "tr2eul"]
    call_rows = [call_rows
        "zrl_c_" + e + "(T1)",                "zrl_c_" + e + ", 4 x 4 transform"
        "zrl_c_" + e + "(R1)",                "zrl_c_" + e + ", 3 x 3 rotation"];
end
check_close("values read from the arm''s description (6 links of 14, items 6 to 8)", ..
            zrl_bench_walk(call_robot), 6 * 14 + 3, 0);
check_close("the same values read from the host''s objects", zrl_bench_direct(call_robot), ..
            6 * 14 + 3, 0);
check_close("one sample: vandra, [q qd qdd] = q, qd, qdd", vandra(call_robot, x18), ..
            vandra(call_robot, q1, qd1, qdd1), 0);
check_close("one sample: vandra = per-sample Scilab Newton-Euler", vandra(call_robot, x18), ..
            ne_loop(bench_arm(0), q1, qd1, qdd1), 1e-9);
check_close("one sample: vandra_accel inverts vandra", ..
            vandra(call_robot, q1, qd1, vandra_accel(call_robot, q1, qd1, tau1)), tau1, 1e-9);
check_close("one sample: M qdd + C qd + g = vandra", (vandra_inertia(call_robot, q1) * qdd1')' + ..
            vandra_coriolis(call_robot, q1, qd1) + vandra_gravity(call_robot, q1), ..
            vandra(call_robot, q1, qd1, qdd1), 1e-9);
check_close("one sample: zrl_c_rpy2tr, 1 x 3 = three scalars = vectorised Scilab", ..
            [zrl_c_rpy2tr(a3), zrl_c_rpy2tr(a1, a2, a3s)], [vec_rpy2tr(a3), vec_rpy2tr(a3)], 1e-12);
call_loops = 20000;
[call_t, call_ratio] = per_call(call_rows(:, 1), call_loops, reps);

// ---- Conversion commands -----------------------------------------------------------------------

floor_program = zrl_bench_build + "/bin/zrl_bench_floor";

// Median times per sample of the command on X and of the floor of its kind (and of the floor with
// the input copy the stack interface made), measured in turn, one run of each per repetition, so
// that both meet the same state of the machine; and the median of the repetitions' ratios.
function [t_cmd, t_floor, ratio, r, t_copy] = paired_with_floor(f, X, kind, N, reps)
    tc = zeros(reps, 1);
    tf = tc;
    tcopy = tc;
    for k = 1:reps
        r = [];
        tic();
        r = f(X);
        tc(k) = toc();
        out = run_program(msprintf("%s %s %d 1", floor_program, kind, N));
        tf(k) = tagged_value(out, msprintf("floor %s %d", kind, N));
        tcopy(k) = tagged_value(out, msprintf("floor-copy %s %d", kind, N));
    end
    t_cmd = median(tc) / N;
    t_floor = median(tf);
    t_copy = median(tcopy);
    ratio = median(tc / N ./ tf);
endfunction

Ns = [1e4, 1e5, 1e6];
builders = ["zyz2tr", "rpy2tr", "eul2tr", "xyz2tr"];
extractions = ["tr2zyz", "tr2rpy", "tr2eul"];
commands = [builders, extractions];
floor_kind = ["angles", "angles", "angles", "xyz", "extract", "extract", "extract"];

// s/sample: command, vectorised, floor; then the command's ratio to the floor; the floor with the
// stack interface's input copy
conv = zeros(size(commands, "*"), size(Ns, "*"), 5);
memory = zeros(size(commands, "*"), 3);                 // peak growth, result, input (MB)
rand("seed", 1);
for k = 1:size(Ns, "*")
    N = Ns(k);
    A = (2 * rand(N, 3) - 1) * %pi;
    for c = 1:size(commands, "*")
        name = commands(c);
        execstr("f_cmd = zrl_c_" + name + "; f_vec = vec_" + name + ";");
        if c <= size(builders, "*") then
            X = A;
        else
            execstr("X = zrl_c_" + part(name, 4:6) + "2tr(A);");   // the matching building command
        end
        [t_cmd, t_floor, ratio, r_cmd, t_copy] = paired_with_floor(f_cmd, X, floor_kind(c), N, reps);
        [t_vec, r_vec] = median_time(f_vec, reps, X);
        check_close("zrl_c_" + name + " = vectorised Scilab (N " + string(N) + ")", r_cmd, r_vec, 1e-12);
        conv(c, k, :) = [t_cmd, t_vec / N, t_floor, ratio, t_copy];
        if N == Ns($) then
            r_cmd = [];
            r_vec = [];
            result_doubles = N * [16, 3]((c > 4) + 1);
            memory(c, :) = [peak_growth_mb(f_cmd, X), 8 * [result_doubles, size(X, "*")] / 2^20];
        end
        clear X r_cmd r_vec
    end
end
clear A

// Linearity where it matters, at large N: the time of each command on N samples against its
// time on N/2, measured in turn. Both sizes are chosen so that the allocator treats their blocks
// alike: results (and the extractions' inputs) new memory, the building commands' inputs
// recycled. (Below that, results land in recycled memory and run faster per sample; above 32 MB
// the host's copy of a building command's input would be new memory too.)
function q = doubling_ratio(f, args1, args2, reps)
    t = zeros(reps, 2);
    for k = 1:reps
        r = [];
        tic();
        r = f(args1(:));
        t(k, 1) = toc();
        r = [];
        tic();
        r = f(args2(:));
        t(k, 2) = toc();
    end
    q = median(t(:, 2) ./ t(:, 1));
endfunction

doubling = zeros(size(commands, "*") + 1, 1);   // t(N) / t(N/2); the last row is vandra's
A1 = (2 * rand(Ns($) / 2, 3) - 1) * %pi;
A2 = (2 * rand(Ns($), 3) - 1) * %pi;
for c = 1:size(commands, "*")
    name = commands(c);
    execstr("f_cmd = zrl_c_" + name + ";");
    if c <= size(builders, "*") then
        doubling(c) = doubling_ratio(f_cmd, list(A1), list(A2), reps);
    else
        execstr("X1 = zrl_c_" + part(name, 4:6) + "2tr(A1); X2 = zrl_c_" + part(name, 4:6) + "2tr(A2);");
        doubling(c) = doubling_ratio(f_cmd, list(X1), list(X2), reps);
        clear X1 X2
    end
end
clear A1 A2

// What the floor at the largest N is made of, per kind: the host's copy of the input, the
// trigonometry with its output written to memory already touched, and the fresh write alone.
kinds = ["angles", "xyz", "extract"];
floor_parts = zeros(size(kinds, "*"), 4);   // floor, copy, trig, write: s/sample
for j = 1:size(kinds, "*")
    out = run_program(msprintf("%s %s %d %d parts", floor_program, kinds(j), Ns($), reps));
    floor_parts(j, :) = [tagged_value(out, msprintf("floor %s %d", kinds(j), Ns($))), ..
                         tagged_value(out, msprintf("part %s %d copy", kinds(j), Ns($))), ..
                         tagged_value(out, msprintf("part %s %d trig", kinds(j), Ns($))), ..
                         tagged_value(out, msprintf("part %s %d write", kinds(j), Ns($)))];
end

// ---- vandra ------------------------------------------------------------------------------------

kdl_program = zrl_bench_build + "/bin/zrl_bench_kdl";
in_file = tmp + "/zrl_bench_joints.bin";
out_file = tmp + "/zrl_bench_kdl_torques.bin";

// Median times per sample of vandra on both descriptions of the arm and of KDL (one run of its
// program per repetition, on the same samples, written to in_file), measured in turn, and the
// medians of the repetitions' ratios vandra / KDL. Returns the torques of each and the KDL
// program's own comparison with newton_euler.
function [t, ratios, tau, tau_kdl, kdl_vs_ne] = paired_with_kdl(robots, Q, QD, QDD, reps)
    S = size(Q, 1);
    fd = mopen(in_file, "wb");
    mput([Q, QD, QDD], "dl", fd);
    mclose(fd);
    ts = zeros(reps, 3);
    tau = list([], []);
    for k = 1:reps
        for a = 1:2
            tau(a) = [];
            tic();
            tau(a) = vandra(robots(a), Q, QD, QDD);
            ts(k, a) = toc() / S;
        end
        out = run_program(msprintf("%s 1 %d %s %s", kdl_program, S, in_file, out_file));
        ts(k, 3) = tagged_value(out, msprintf("kdl %d", S));
    end
    t = median(ts, "r");
    ratios = [median(ts(:, 1) ./ ts(:, 3)), median(ts(:, 2) ./ ts(:, 3))];
    kdl_vs_ne = tagged_value(out, msprintf("kdl-vs-newton_euler %d", S));
    fd = mopen(out_file, "rb");
    tau_kdl = matrix(mget(6 * S, "dl", fd), S, 6);
    mclose(fd);
endfunction

Ss = [1e3, 1e4, 1e5];
loop_samples = 1000;   // the per-sample Scilab version runs on this many samples only
dh_names = ["standard", "modified"];
arms = list(bench_arm(0), bench_arm(1));
robots = list(bench_robot(arms(1)), bench_robot(arms(2)));
// s/sample: vandra std, mdh, KDL, vectorised std, mdh, loop std, mdh; ratios std/KDL, mdh/KDL
dyn = zeros(size(Ss, "*"), 9);
dyn_memory = zeros(1, 2);        // peak growth, result (MB) at the largest S
rand("seed", 2);
for k = 1:size(Ss, "*")
    S = Ss(k);
    Q = (2 * rand(S, 6) - 1) * %pi;
    QD = 4 * rand(S, 6) - 2;
    QDD = 10 * rand(S, 6) - 5;
    [dyn(k, 1:3), dyn(k, 8:9), tau, tau_kdl, kdl_vs_ne] = paired_with_kdl(robots, Q, QD, QDD, reps);
    check_close(msprintf("vandra standard DH = modified DH (S %d)", S), tau(1), tau(2), 1e-9);
    check_close(msprintf("KDL ChainIdSolver_RNE = vandra (S %d)", S), tau_kdl, tau(1), 1e-9);
    check_close(msprintf("KDL ChainIdSolver_RNE = newton_euler in C++ (S %d)", S), kdl_vs_ne, 0, 1e-9);
    for a = 1:2
        [t_vec, tau_vec] = median_time(ne_vectorised, reps, arms(a), Q, QD, QDD);
        dyn(k, 3 + a) = t_vec / S;
        check_close(msprintf("ne_vectorised = vandra (%s DH, S %d)", dh_names(a), S), tau_vec, tau(a), 1e-9);
        if k == 1 then
            L = min(S, loop_samples);
            [t_loop, tau_loop] = median_time(ne_loop, reps, arms(a), Q(1:L, :), QD(1:L, :), QDD(1:L, :));
            dyn(k, 5 + a) = t_loop / L;
            check_close(msprintf("ne_loop = vandra (%s DH, %d samples)", dh_names(a), L), ..
                        tau_loop, tau(a)(1:L, :), 1e-9);
        else
            dyn(k, 5 + a) = dyn(1, 5 + a);   // extrapolated: the same time per sample
        end
    end
    if k == size(Ss, "*") then
        tau = list();
        dyn_memory = [peak_growth_mb(vandra, robots(1), Q, QD, QDD), 8 * 6 * S / 2^20];
    end
end
S = Ss($);
args = list();
for m = [1, 2]
    Sm = S * m / 2;
    args(m) = list(robots(1), (2 * rand(Sm, 6) - 1) * %pi, 4 * rand(Sm, 6) - 2, 10 * rand(Sm, 6) - 5);
end
doubling($) = doubling_ratio(vandra, args(1), args(2), reps);
clear args
deletefile(in_file);
deletefile(out_file);

// ---- The dynamics commands -----------------------------------------------------------------------

// Each command on the same S samples of the arm [Q QD TAU] as KDL's solvers for the same quantity
// (bench_kdl.cpp, "terms"), in every repetition each command once and then the KDL program once
// (all quantities); medians per sample and of the repetitions' ratios. Friction has no KDL
// counterpart: it is timed against the vectorised Scilab formula, on the PUMA 560 model with its
// drives (the benchmark arm has none).
function r = term_inertia(rob, Q, QD, TAU)
    r = vandra_inertia(rob, Q);
endfunction
function r = term_gravity(rob, Q, QD, TAU)
    r = vandra_gravity(rob, Q);
endfunction
function r = term_coriolis(rob, Q, QD, TAU)
    r = vandra_coriolis(rob, Q, QD);
endfunction
function r = term_accel(rob, Q, QD, TAU)
    r = vandra_accel(rob, Q, QD, TAU);
endfunction
function r = term_fkine(rob, Q, QD, TAU)
    r = vandra_fkine(rob, Q);
endfunction
function r = term_fkine_all(rob, Q, QD, TAU)
    r = vandra_fkine(rob, Q, "all");
endfunction
function r = term_jacobian(rob, Q, QD, TAU)
    r = vandra_jacobian(rob, Q);
endfunction
function r = term_friction(rob, Q, QD, TAU)
    r = vandra_friction(rob, QD);
endfunction
// f = G^2 Bm qd + |G| Tc(sign of qd), joint by joint in columns.
function f = vec_friction(rob, QD)
    S = size(QD, 1);
    n = rob.n;
    f = zeros(S, n);
    for k = 1:n
        G = vandra_get(rob, k, "G"); Tc = vandra_get(rob, k, "Tc");
        f(:, k) = (Tc(2) * (QD(:, k) < 0) + Tc(1) * (QD(:, k) > 0)) * abs(G) + ..
                  QD(:, k) * (G^2 * vandra_get(rob, k, "B"));
    end
endfunction

term_names = ["vandra_inertia", "vandra_gravity", "vandra_coriolis", "vandra_accel", ..
              "vandra_fkine", "vandra_fkine, ""all""", "vandra_jacobian"];
term_functions = list(term_inertia, term_gravity, term_coriolis, term_accel, term_fkine, ..
                      term_fkine_all, term_jacobian);
kdl_quantities = ["mass", "gravity", "coriolis", "accel", "fkine", "fkine-all", "jacobian"];
kdl_solvers = ["ChainDynParam JntToMass", "ChainDynParam JntToGravity", ..
               "ChainDynParam JntToCoriolis", "ChainFdSolver_RNE", ..
               "ChainFkSolverPos_recursive", "ChainFkSolverPos_recursive, all", ..
               "ChainJntToJacSolver"];
term_targets = [0.4, 0.4, 0.4, 0.3, 0.4, 0.4, 0.4];
// doubles per sample of each result
term_doubles = [36, 6, 6, 6, 16, 96, 36];
kdl_prefix = tmp + "/zrl_bench_kdl_terms";

function [t, ratios, kdl_t, results] = terms_with_kdl(robot, Q, QD, TAU, reps)
    S = size(Q, 1);
    fd = mopen(in_file, "wb");
    mput([Q, QD, TAU], "dl", fd);
    mclose(fd);
    m = size(term_functions);
    ts = zeros(reps, m);
    tk = zeros(reps, m);
    for k = 1:reps
        for c = 1:m
            f = term_functions(c);
            r = [];
            tic();
            r = f(robot, Q, QD, TAU);
            ts(k, c) = toc() / S;
        end
        r = [];
        out = run_program(msprintf("%s terms 1 %d %s %s", kdl_program, S, in_file, kdl_prefix));
        for c = 1:m
            tk(k, c) = tagged_value(out, msprintf("kdl %s %d", kdl_quantities(c), S));
        end
    end
    t = median(ts, "r");
    kdl_t = median(tk, "r");
    ratios = median(ts ./ tk, "r");
    results = list();
    L = min(S, 1000);
    for c = 1:m
        f = term_functions(c);
        results(c) = f(robot, Q(1:L, :), QD(1:L, :), TAU(1:L, :));
    end
endfunction

// The first L samples' results of KDL, in the layout of the command's.
function r = kdl_result(c, L)
    fd = mopen(kdl_prefix + "-" + kdl_quantities(c) + ".bin", "rb");
    v = mget(L * term_doubles(c), "dl", fd);
    mclose(fd);
    select term_doubles(c)
    case 6 then
        r = matrix(v, L, 6);
    case 36 then
        r = matrix(v, 6, 6 * L);
    else
        r = matrix(v, 4, -1);
    end
endfunction

term_Ss = [1e4, 1e5];
term_robot = robots(1);
terms_t = zeros(size(term_Ss, "*"), size(term_names, "*"));
terms_kdl = terms_t;
terms_ratio = terms_t;
rand("seed", 6);
for k = 1:size(term_Ss, "*")
    S = term_Ss(k);
    Q = (2 * rand(S, 6) - 1) * %pi;
    QD = 4 * rand(S, 6) - 2;
    TAU = 10 * rand(S, 6) - 5;
    [terms_t(k, :), terms_ratio(k, :), terms_kdl(k, :), results] = ..
        terms_with_kdl(term_robot, Q, QD, TAU, reps);
    L = min(S, 1000);
    for c = 1:size(term_names, "*")
        expected = kdl_result(c, L);
        scale = max(1, max(abs(expected)));
        check_close(msprintf("%s = KDL %s (first %d of S %d), relative", term_names(c), ..
                    kdl_solvers(c), L, S), results(c) / scale, expected / scale, 1e-9);
    end
    if k == size(term_Ss, "*") then
        terms_memory = zeros(size(term_names, "*"), 2);
        for c = 1:size(term_names, "*")
            terms_memory(c, :) = [peak_growth_mb(term_functions(c), term_robot, Q, QD, TAU), ..
                                  8 * term_doubles(c) * S / 2^20];
        end
    end
end
results = list();
// Linearity at the largest S: S samples against S/2, in turn.
terms_doubling = zeros(size(term_names, "*") + 1, 1);
S = term_Ss($);
for c = 1:size(term_names, "*")
    halves = list();
    for m = [1, 2]
        Sm = S * m / 2;
        halves(m) = list(term_robot, (2 * rand(Sm, 6) - 1) * %pi, 4 * rand(Sm, 6) - 2, ..
                         10 * rand(Sm, 6) - 5);
    end
    terms_doubling(c) = doubling_ratio(term_functions(c), halves(1), halves(2), reps);
end
// Friction against the vectorised formula, on the model with drives.
puma = vandra_model("puma560");
QD = 4 * rand(S, 6) - 2;
[t_friction, r_friction] = median_time(term_friction, reps, puma, [], QD, []);
[t_vec_friction, r_vec_friction] = median_time(vec_friction, reps, puma, QD);
check_close(msprintf("vandra_friction = vectorised Scilab (S %d)", S), r_friction, ..
            r_vec_friction, 1e-12);
friction_memory = [peak_growth_mb(term_friction, puma, [], QD, []), 8 * 6 * S / 2^20];
halves = list(list(puma, [], QD(1:S / 2, :), []), list(puma, [], QD, []));
terms_doubling($) = doubling_ratio(term_friction, halves(1), halves(2), reps);
clear halves QD r_friction r_vec_friction
deletefile(in_file);
for c = 1:size(kdl_quantities, "*")
    deletefile(kdl_prefix + "-" + kdl_quantities(c) + ".bin");
end

// ---- Tables ------------------------------------------------------------------------------------

ns = 1e9;
us = 1e6;
mprintf("\nOne call, us (loops of %d calls inside a function, %d repetitions, medians), and the ratio\n", ..
        call_loops, reps);
mprintf("to the builtin sin on six elements, measured in turn in every repetition\n");
mprintf("%-38s %-36s %8s %8s\n", "statement: r = ...", "", "us/call", "x sin");
for k = 1:size(call_rows, 1)
    mprintf("%-38s %-36s %8.2f %7.2fx\n", call_rows(k, 1), call_rows(k, 2), call_t(k) * us, call_ratio(k));
end

mprintf("\nConversion commands, ns per sample. floor: the trigonometry of each sample and one write of\n");
mprintf("the output into fresh memory, measured in turn with the command; with copy: the floor with the\n");
mprintf("copy of the input that the host made for a command of the stack interface\n");
mprintf("%-14s %8s %9s %9s %8s %10s %12s %9s\n", "command", "N", "command", "floor", "/floor", ..
        "with copy", "vectorised", "speed-up");
for c = 1:size(commands, "*")
    for k = 1:size(Ns, "*")
        v = conv(c, k, :);
        mprintf("%-14s %8d %9.1f %9.1f %7.2fx %10.1f %12.1f %8.1fx\n", "zrl_c_" + commands(c), Ns(k), ..
                v(1) * ns, v(3) * ns, v(4), v(5) * ns, v(2) * ns, v(2) / v(1));
    end
end
mprintf("\nThe floor at N %d, ns per sample: its parts measured alone (the host''s copy of the input is\n", Ns($));
mprintf("no part of it any more; the stack interface made it)\n");
mprintf("%-22s %9s %11s %13s %12s\n", "kind", "floor", "input copy", "trigonometry", "fresh write");
kind_names = ["angles (zyz, rpy, eul)", "xyz", "extract (tr2*)"];
for j = 1:size(kinds, "*")
    p = floor_parts(j, :) * ns;
    mprintf("%-22s %9.1f %11.1f %13.1f %12.1f\n", kind_names(j), p(1), p(2), p(3), p(4));
end

mprintf("\nvandra, six-axis arm, ns per sample (vandra and KDL measured in turn)\n");
mprintf("%7s %9s %9s %9s %8s %8s %10s %10s %11s %11s %9s\n", "S", "std", "mdh", "KDL", "std/KDL", ..
        "mdh/KDL", "vec std", "vec mdh", "loop std", "loop mdh", "loop/std");
for k = 1:size(Ss, "*")
    d = dyn(k, :) * ns;
    r = dyn(k, 8:9);
    mark = " ";
    if Ss(k) > loop_samples then
        mark = "*";
    end
    mprintf("%7d %9.1f %9.1f %9.1f %7.2fx %7.2fx %10.1f %10.1f %10.0f%s %10.0f%s %8.0fx\n", Ss(k), d(1), d(2), ..
            d(3), r(1), r(2), d(4), d(5), d(6), mark, d(7), mark, d(6) / d(1));
end
mprintf("std, mdh: vandra on the standard and the modified DH description; KDL: ChainIdSolver_RNE in C++;\n");
mprintf("std/KDL, mdh/KDL: medians of the repetitions'' ratios (target at S %d: at most 0.25x)\n", Ss($));
mprintf("vec, loop: pure Scilab vectorised over samples and per sample (* measured on %d samples)\n", loop_samples);

mprintf("\nThe dynamics commands, six-axis arm (standard DH), ns per sample; each command and the KDL\n");
mprintf("solver of the same quantity measured in turn in every repetition (KDL: C++, -O2, the samples\n");
mprintf("gathered into JntArrays and the results scattered into a fresh matrix of the command''s layout)\n");
mprintf("%-22s %-34s %7s %9s %9s %8s %7s\n", "command", "KDL", "S", "command", "KDL", "/KDL", "target");
for c = 1:size(term_names, "*")
    for k = 1:size(term_Ss, "*")
        mprintf("%-22s %-34s %7d %9.1f %9.1f %7.2fx %6.1fx\n", term_names(c), kdl_solvers(c), ..
                term_Ss(k), terms_t(k, c) * ns, terms_kdl(k, c) * ns, terms_ratio(k, c), term_targets(c));
    end
end
mprintf("%-22s %-34s %7d %9.1f %9.1f %7.2fx\n", "vandra_friction", "vectorised Scilab (PUMA 560 drives)", ..
        S, t_friction / S * ns, t_vec_friction / S * ns, t_friction / t_vec_friction);

mprintf("\nAt the largest size: growth of the process''s peak resident size during one call (MB), and\n");
mprintf("the time of a call on all the samples over the time of one on half of them\n");
mprintf("%-14s %9s %8s %8s %8s %8s\n", "command", "size", "peak", "result", "input", "vs half");
for c = 1:size(commands, "*")
    mprintf("%-14s %9d %8.1f %8.1f %8.1f %7.2fx\n", "zrl_c_" + commands(c), Ns($), memory(c, 1), ..
            memory(c, 2), memory(c, 3), doubling(c));
end
mprintf("%-14s %9d %8.1f %8.1f %8.1f %7.2fx\n", "vandra", Ss($), dyn_memory(1), dyn_memory(2), ..
        8 * 18 * Ss($) / 2^20, doubling($));
term_inputs = [6, 6, 12, 18, 6, 6, 6] * 8 * term_Ss($) / 2^20;
for c = 1:size(term_names, "*")
    mprintf("%-22s %9d %8.1f %8.1f %8.1f %7.2fx\n", term_names(c), term_Ss($), terms_memory(c, 1), ..
            terms_memory(c, 2), term_inputs(c), terms_doubling(c));
end
mprintf("%-22s %9d %8.1f %8.1f %8.1f %7.2fx\n", "vandra_friction", term_Ss($), friction_memory(1), ..
        friction_memory(2), 8 * 6 * term_Ss($) / 2^20, terms_doubling($));

// ---- Targets -----------------------------------------------------------------------------------

function target(what, ok)
    verdict = "met";
    if ~ok then
        verdict = "MISSED";
    end
    mprintf("  %-90s %s\n", what, verdict);
    if ~ok then
        misses = misses + 1;
        misses = resume(misses);
    end
endfunction

mprintf("\nTargets, as ratios of this run\n");
for k = 1:size(call_rows, 1)
    row = call_rows(k, 1);
    if part(row, 1:7) == "vandra(" | part(row, 1:7) == "vandra_" then
        target(msprintf("%s: %.2f us per call (at most 6 us), %.2fx the builtin", call_rows(k, 2), ..
               call_t(k) * us, call_ratio(k)), call_t(k) * us <= 6);
    elseif part(row, 1:6) == "zrl_c_" then
        target(msprintf("%s: %.2fx the builtin per call (at most 1.5x)", call_rows(k, 2), ..
               call_ratio(k)), call_ratio(k) <= 1.5);
    end
end
last = size(Ns, "*");
for c = 1:size(commands, "*")
    v = conv(c, last, :);
    target(msprintf("zrl_c_%s, N %d: %.2fx the floor (at most 1.25x), %.1fx faster than vectorised", ..
           commands(c), Ns(last), v(4), v(2) / v(1)), v(4) <= 1.25 & v(1) <= v(2));
end
d = dyn($, :);
target(msprintf("vandra, S %d: %.2fx (std) and %.2fx (mdh) KDL''s time per sample (at most 0.25x)", Ss($), ..
       d(8), d(9)), max(d(8:9)) <= 0.25);
target(msprintf("vandra, S %d: %.0fx (std) and %.0fx (mdh) faster than per-sample Scilab (at least 500x)", Ss($), ..
       d(6) / d(1), d(7) / d(2)), min(d(6:7) ./ d(1:2)) >= 500);
for c = 1:size(term_names, "*")
    target(msprintf("%s, S %d: %.2fx KDL''s time per sample (%s; at most %.1fx)", term_names(c), ..
           term_Ss($), terms_ratio($, c), kdl_solvers(c), term_targets(c)), ..
           terms_ratio($, c) <= term_targets(c));
end
target(msprintf("the dynamics commands'' time linear: S samples take %.2fx to %.2fx the time of S/2 (S %d)", ..
       min(terms_doubling), max(terms_doubling), term_Ss($)), ..
       min(terms_doubling) >= 1.6 & max(terms_doubling) <= 2.5);
terms_extra = max([terms_memory(:, 1) - terms_memory(:, 2); friction_memory(1) - friction_memory(2)]);
target(msprintf("the dynamics commands'' memory: at most %.1f MB beyond the result", max(0, terms_extra)), ..
       terms_extra <= 2);
// Linear: twice the samples take twice the time, within 25%.
target(msprintf("time linear: N samples take %.2fx to %.2fx the time of N/2 (N %d; vandra: S %d)", ..
       min(doubling), max(doubling), Ns($), Ss($)), min(doubling) >= 1.6 & max(doubling) <= 2.5);
// Memory: the result alone, the inputs read where they are; nothing else of that size.
extra = max([memory(:, 1) - memory(:, 2); dyn_memory(1) - dyn_memory(2)]);
target(msprintf("memory: at most %.1f MB beyond the result (no copy of the input)", max(0, extra)), extra <= 2);

// The trajectory functions: their table and targets.
exec(here + "trajectory.sce", -1);

mprintf("machine at the end: %s\n", machine_line());
if failures > 0 then
    mprintf("%d result check(s) FAILED\n", failures);
    exit(1);
end
if misses > 0 then
    exit(2);
end
