// A diagram built by script runs every ZRL_* block in the simulator: constant and time-varying
// sources feed constructor blocks, which feed extraction blocks or store their 4x4 outputs, and
// every result is stored by a sink and checked here. The last line printed is the result,
// "xcos_simulation: N passed, M failed": the host may fault while it exits after a simulation, so
// the runner judges by that line, not by the exit code.
// Needs the add-on loaded (loader.sce) and scilab-full-bin (the simulator).

loadXcosLibs();
loadScicos();

function [scs_m, k] = add_object(scs_m, o)
    k = length(scs_m.objs) + 1;
    scs_m.objs(k) = o;
endfunction

// A CONST_m block; the expression is evaluated again when the diagram is compiled.
function b = constant(expression)
    b = CONST_m("define");
    b.graphics.exprs = expression;
    b.model.rpar = evstr(expression);
endfunction

// Sources given as expressions, or "t" for the simulation time, wired to the inputs of `block`.
function [scs_m, k] = add_fed_block(scs_m, block, sources)
    [scs_m, k] = add_object(scs_m, block);
    for port = 1:size(sources, "*")
        if sources(port) == "t" then
            [scs_m, s] = add_object(scs_m, TIME_f("define"));
        else
            [scs_m, s] = add_object(scs_m, constant(sources(port)));
        end
        scs_m = add_object(scs_m, scicos_link(from = [s 1 0], to = [k port 1], ct = [1 1]));
    end
endfunction

// Output `port` of object `k` stored in the workspace variable `name` every 0.1 s from t = 0.
function scs_m = add_sink(scs_m, k, port, name)
    s = TOWS_c("define");
    s.graphics.exprs = ["32"; name; "0"];
    s.model.ipar = [32; length(name); ascii(name)'];
    [scs_m, sink] = add_object(scs_m, s);
    c = SampleCLK("define");
    c.graphics.exprs = ["0.1"; "0"];
    c.model.rpar = [0.1; 0];
    [scs_m, clock] = add_object(scs_m, c);
    scs_m = add_object(scs_m, scicos_link(from = [k port 0], to = [sink 1 1], ct = [1 1]));
    scs_m = add_object(scs_m, scicos_link(from = [clock 1 0], to = [sink 1 1], ct = [5 -1]));
endfunction

// A constructor block fed by `sources` into an extraction block whose outputs are stored in
// <prefix>1, <prefix>2 and <prefix>3.
function scs_m = add_round_trip(scs_m, constructor, sources, extraction, prefix)
    [scs_m, c] = add_fed_block(scs_m, constructor, sources);
    [scs_m, e] = add_object(scs_m, extraction);
    scs_m = add_object(scs_m, scicos_link(from = [c 1 0], to = [e 1 1], ct = [1 1]));
    for port = 1:3
        scs_m = add_sink(scs_m, e, port, prefix + string(port));
    end
endfunction

// One check: `computed` must match `expected` in size and to within `abstol` in every element.
function passed = check(name, computed, expected, abstol)
    passed = %t;
    try
        assert_checkalmostequal(computed, expected, 0, abstol);
        mprintf("ok      %s\n", name);
    catch
        passed = %f;
        mprintf("FAILED  %s: %s\n", name, strcat(lasterror(), " "));
    end
endfunction

scs_m = scicos_diagram();
scs_m.props.tf = 1;

// Roll-pitch-yaw at gimbal lock, constant inputs.
scs_m = add_round_trip(scs_m, ZRL_RPY2TR("define"), ["0.3"; "%pi/2"; "0.5"], ..
    ZRL_T2RPY("define"), "lock");
// The same chain with the roll following the time: outputs recomputed at every step.
scs_m = add_round_trip(scs_m, ZRL_RPY2TR("define"), ["t"; "0.2"; "-0.4"], ZRL_T2RPY("define"), "rpy");
scs_m = add_round_trip(scs_m, ZRL_ZYZ2TR("define"), ["t"; "0.7"; "-1.2"], ZRL_T2ZYZ("define"), "zyz");
scs_m = add_round_trip(scs_m, ZRL_EUL2TR("define"), ["t"; "0.3"; "-0.6"], ZRL_T2EUL("define"), "eul");
// A pure translation has no rotation to extract, wherever it moves.
scs_m = add_round_trip(scs_m, ZRL_XYZ2TR("define"), ["t"; "-1"; "0.5"], ZRL_T2ZYZ("define"), "pos");
// The 4x4 output itself, column-major, with x following the time.
[scs_m, xyz] = add_fed_block(scs_m, ZRL_XYZ2TR("define"), ["t"; "2"; "3"]);
scs_m = add_sink(scs_m, xyz, 1, "transform");

scicos_simulate(scs_m, list(), "nw");

t = rpy1.time;
n = size(t, 1);
expected_transforms = zeros(4, 4, n);
for k = 1:n
    expected_transforms(:, :, k) = [eye(3, 3), [t(k); 2; 3]; 0 0 0 1];
end
results = [
    check("samples at 0, 0.1, ..., 0.9", t, (0:0.1:0.9)', 1e-12)
    check("gimbal lock: roll 0", lock1.values, zeros(n, 1), 0)
    check("gimbal lock: pitch pi/2", lock2.values, %pi / 2 * ones(n, 1), 1e-15)
    check("gimbal lock: yaw 0.5 - 0.3", lock3.values, 0.2 * ones(n, 1), 1e-15)
    check("rpy: roll follows the time", rpy1.values, t, 1e-14)
    check("rpy: pitch", rpy2.values, 0.2 * ones(n, 1), 1e-14)
    check("rpy: yaw", rpy3.values, -0.4 * ones(n, 1), 1e-14)
    check("zyz: a1 follows the time", zyz1.values, t, 1e-14)
    check("zyz: a2", zyz2.values, 0.7 * ones(n, 1), 1e-14)
    check("zyz: a3", zyz3.values, -1.2 * ones(n, 1), 1e-14)
    check("eul: a1 follows the time", eul1.values, t, 1e-14)
    check("eul: a2", eul2.values, 0.3 * ones(n, 1), 1e-14)
    check("eul: a3", eul3.values, -0.6 * ones(n, 1), 1e-14)
    check("translation: no angles", [pos1.values, pos2.values, pos3.values], zeros(n, 3), 0)
    check("transform of the moving position", transform.values, expected_transforms, 0)
    check("transform sampled with the angles", transform.time, t, 0)
];
mprintf("xcos_simulation: %d passed, %d failed\n", sum(results), sum(~results));
