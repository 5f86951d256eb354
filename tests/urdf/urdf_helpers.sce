// Shared by the tests of the URDF functions: comparisons relative to the largest expected
// magnitude, one robot against another, random joint states.
//   exec(<this folder> + "urdf_helpers.sce", -1);

// Every element within relative times the largest magnitude expected (or within relative when
// that is below 1).
function ut_expect_close(expected, actual, relative, label)
    if or(size(expected) <> size(actual)) then
        error(msprintf("%s: %s expected, got %s", label, strcat(string(size(expected)), "x"), ..
            strcat(string(size(actual)), "x")));
    end
    scale = max([1, max(abs(expected))]);
    worst = max(abs(expected - actual));
    if worst > relative * scale then
        error(msprintf("%s: differs by %g, more than %g", label, worst, relative * scale));
    end
endfunction

// The same tip poses, torques (friction included) and mass matrices at the states q, qd, qdd.
function ut_same_robot(expected, actual, q, qd, qdd, relative, label)
    ut_expect_close(vandra_fkine(expected, q), vandra_fkine(actual, q), relative, ..
        label + ", tip pose");
    tau = vandra(actual, q, qd, qdd);
    ut_expect_close(vandra(expected, q, qd, qdd), tau, relative, label + ", torques");
    M = vandra_inertia(actual, q);
    ut_expect_close(vandra_inertia(expected, q), M, relative, label + ", mass matrix");
endfunction

// Random joint states, one row per sample, uniform in [-range, range].
function q = ut_random_joints(samples, n, range)
    q = range * (2 * rand(samples, n) - 1);
endfunction
