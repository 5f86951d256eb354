// Shared by the tests of the URDF functions: the tip pose of a robot with its base and tool,
// comparisons relative to the largest expected magnitude, and one robot against another.
//   exec(<this folder> + "urdf_helpers.sce", -1);

// base * A1 ... An * tool for every sample (row) of q, 4 x 4S side by side, composed here so
// that it holds whether vandra_fkine applies the base and tool or not.
function T = ut_tip_pose(rob, q)
    bare = rob;
    bare.base = eye(4, 4);
    bare.tool = eye(4, 4);
    links = vandra_fkine(bare, q);
    T = [];
    for s = 1:size(q, 1)
        T = [T, rob.base * links(:, 4 * s - 3:4 * s) * rob.tool];
    end
endfunction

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
    ut_expect_close(ut_tip_pose(expected, q), ut_tip_pose(actual, q), relative, ..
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
