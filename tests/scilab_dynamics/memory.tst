// <-- CLI SHELL MODE -->
// Ownership: whatever vandra allocates (the Robot record, its link array, each link's three
// blocks, a replaced gravity vector, the frame data) is released on every path. Each kind of
// call, successful or failing at each check, runs many times; the resident memory of this Scilab
// process may not grow beyond a small bound meanwhile. A leak of the smallest block, the
// 24-byte gravity vector, adds over 300 kB per kind.
exec(get_absolute_file_path("memory.tst") + "robots.sce", -1);

function kb = vd_resident_kb()
    status = mgetl("/proc/" + string(getpid()) + "/status");
    kb = msscanf(status(grep(status, "/^VmRSS:/", "r")), "VmRSS: %d kB");
endfunction

// A long chain, so that a leaked link array weighs a lot; decoding failures come at its end,
// after every link has been built.
n = 20;
links = list();
for k = 1:n
    links(k) = vd_link(0.3, 0.1 * k, 0.05, 0, modulo(k, 2), 0.01, 1 + k / 10, [-0.1 0 0.02], ..
        diag([0.01 0.02 0.03]), 0.001, 2, 0.01, [0.1 -0.1]);
end
big = vd_robot(links, 0, [0 0 9.81]);
X = 0.1 * ones(3, 3 * n);
Q = 0.1 * ones(3, n);
g = [0.1 0.2 9.7];
f = ones(6, 1);

function bad = vd_last_link_item(rob, item, value)
    bad = rob;
    bad(5)(size(rob(5)))(item) = value;
endfunction
extra = big;
extra(6) = n - 5;  // links beyond the count are built too
string_item = vd_last_link_item(big, 9, "heavy");
complex_item = vd_last_link_item(big, 9, %i);
too_many_slots = vd_last_link_item(big, 15, [0 0 0 0]);
bad_joint = vd_last_link_item(big, 6, 2);
not_a_link = big;
not_a_link(5)(n + 1) = 3;
too_few_items = tlist(["robot", "a", "b", "c", "d", "e", "f"], "", "", "", links, n, 0);
count_too_big = big;
count_too_big(6) = n + 1;
bad_convention = big;
bad_convention(7) = 2;
short_gravity = big;
short_gravity(8) = [1 2];
text_gravity = big;
text_gravity(8) = "down";

successes = 7;  // the first calls succeed, all others are refused
calls = [
    // successes, in every form
    "vandra(big, X)"
    "vandra(big, X, g)"
    "vandra(big, X, g, f)"
    "vandra(big, Q, Q, Q)"
    "vandra(big, Q, Q, Q, g)"
    "vandra(big, Q, Q, Q, g, f)"
    "vandra(extra, X(:, 1:3 * (n - 5)))"
    // refused robot descriptions
    "vandra(list(1), X)"
    "vandra(too_few_items, X)"
    "vandra(string_item, X)"
    "vandra(complex_item, X)"
    "vandra(too_many_slots, X)"
    "vandra(bad_joint, X)"
    "vandra(not_a_link, X)"
    "vandra(count_too_big, X)"
    "vandra(bad_convention, X)"
    "vandra(short_gravity, X)"
    "vandra(text_gravity, X)"
    // refused joint arguments, some after the gravity has been replaced
    "vandra(big, ones(3, 5))"
    "vandra(big, ""text"")"
    "vandra(big, X + %i)"
    "vandra(big, X, [1 2])"
    "vandra(big, X, g, ones(1, 5))"
    "vandra(big, X, g, f + %i)"
    "vandra(big, Q, Q(1:2, :), Q)"
    "vandra(big, ones(3, 3), Q, Q)"
    "vandra(big, Q, Q, Q, g, f'')"
];

// Each call does what its line says: a result, or a refusal by vandra.
for k = 1:size(calls, "*")
    r = [];
    ierr = execstr("r = " + calls(k) + ";", "errcatch");
    if k <= successes then
        assert_checkequal([ierr, size(r, 1)], [0, 3]);
    else
        assert_checkequal(ierr, 999);
        assert_checktrue(or(part(lasterror(), 1:8) == ["vandra: ", ascii(9) + "Unknown"]));
    end
end

// Warm-up: every kind of call, the loop and the measurement itself, so that the host's own first
// allocations (variables, error texts, functions loaded on first use) come before any
// measurement.
repeats = 10000;
bound_kb = 96;
function vd_repeat(statement, count)
    for i = 1:count
        execstr(statement, "errcatch");
    end
endfunction
for k = 1:size(calls, "*")
    vd_repeat("r = " + calls(k) + ";", 300);
end
vd_repeat("r = ones(3, 6);", repeats);
vd_repeat("kb = vd_resident_kb();", 10);

for k = 1:size(calls, "*")
    before = vd_resident_kb();
    vd_repeat("r = " + calls(k) + ";", repeats);
    growth = vd_resident_kb() - before;
    if growth > bound_kb then
        error(msprintf("%s: resident memory grew by %d kB over %d calls", calls(k), growth, ..
            repeats));
    end
end
