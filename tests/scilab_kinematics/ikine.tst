// <-- CLI SHELL MODE -->
// vandra_ikine as users call it: random reachable targets of every bundled arm in both
// conventions, placed on a ceiling with a tool, reached to 1e-10 m and rad with the masks of the
// four-joint SCARA and the planar arm; the joint limits never left; starts of one row, one per
// target, and the chain of solutions that makes a path continuous; a redundant arm drawn toward
// its start; restarts and their seed; targets out of reach, singular, not finite or not rigid
// reported per target, never raised.
exec(get_absolute_file_path("ikine.tst") + "kinematics_helpers.sce", -1);
warning("off");   // the chains of solutions of arms without limits wander beyond 2*pi

masks = list([1 1 1 1 1 1], [1 1 1 1 1 1], [1 1 1 0 0 1], [1 1 0 0 0 0]);
names = ["puma560", "stanford", "scara", "planar2"];
for convention = ["standard", "modified"]
    for a = 1:4
        rob = placed_arm(names(a), convention);
        lim = ranges_of(rob);
        Q = joints_within(lim, 60, 2);
        T = vandra_fkine(rob, Q);
        [Q2, ok, err] = vandra_ikine(rob, T, mask=masks(a));
        assert_checkequal(size(Q2), size(Q));
        assert_checkequal(ok, %t(ones(60, 1)));
        assert_checktrue(err <= 1e-10);
        [dp, dr] = pose_differences(T, vandra_fkine(rob, Q2), masks(a));
        assert_checktrue(dp <= 1e-10);
        if names(a) <> "planar2" then   // its other elbow reaches the point turned otherwise
            assert_checktrue(dr <= 1e-10);
        end
        if names(a) == "puma560" then   // the only bundled arm with limits
            assert_checktrue(Q2 >= ones(60, 1) * lim(:, 1)' & Q2 <= ones(60, 1) * lim(:, 2)');
        end
    end
end

// Limits of another arm, narrow ones included, never left, also by targets outside them.
rob = placed_arm("stanford", "standard");
narrow = [-1 1; -0.5 2; 0.2 0.6; -2 2; -1.5 1.5; -3 3];
for k = 1:6
    rob = vandra_set(rob, k, "qlim", narrow(k, :));
end
Q = joints_within(narrow, 40, 3);
Q(1:10, 1) = 1.5;                 // beyond joint 1's limit: mostly out of reach within them
T = vandra_fkine(rob, Q);
[Q2, ok, err] = vandra_ikine(rob, T, restarts=20);
assert_checktrue(Q2 >= ones(40, 1) * narrow(:, 1)' & Q2 <= ones(40, 1) * narrow(:, 2)');
assert_checkequal(ok(11:40), %t(ones(30, 1)));
assert_checkequal(ok, err <= 1e-10);
assert_checktrue(sum(ok(1:10)) < 5);
[dp, dr] = pose_differences(T(:, find(kron(ok', [1 1 1 1]))), vandra_fkine(rob, Q2(ok, :)), [1 1 1]);
assert_checktrue(dp <= 1e-10 & dr <= 1e-10);

// Without its mask a four-joint arm does not reach a full pose: ok false, the best found.
rob = placed_arm("scara", "standard");
T = vandra_fkine(rob, [0.3 -0.4 0.5 0.2]);
T(1:3, 1:3) = T(1:3, 1:3) * turn([1 0 0], 0.3);
[q, ok, err] = vandra_ikine(rob, T, restarts=3);
assert_checkfalse(ok);
assert_checktrue(err > 0.1 & err < 0.31);
[q, ok] = vandra_ikine(rob, T, mask=[1 1 1 0 0 1]);
assert_checktrue(ok);
// The mask's weights measure the error: twice the weights, twice the error.
[q, ok, e1] = vandra_ikine(rob, T, mask=[1 1 1 0 0 1], maxiter=0);
[q, ok, e2] = vandra_ikine(rob, T, mask=[2 2 2 0 0 2], maxiter=0);
assert_checkalmostequal(e2, 2 * e1, 1e-14);

// Starts: one row for every target, one per target, none (the chain); from the start itself no
// step is needed (maxiter 0 gives it back when it is exact).
rob = vandra_model("puma560");
q = [0.1 -0.4 0.3 0.2 0.5 -0.3];
T = vandra_fkine(rob, [q; q + 0.01]);
[Q2, ok] = vandra_ikine(rob, T, q0=q, maxiter=0);
assert_checkequal(Q2, [q; q]);
assert_checkequal(ok, [%t; %f]);
[Q2, ok] = vandra_ikine(rob, T, q0=[q; q + 0.01], maxiter=0);
assert_checkequal(Q2, [q; q + 0.01]);
assert_checkequal(ok, [%t; %t]);
[Q2, ok] = vandra_ikine(rob, T);
assert_checkequal(ok, [%t; %t]);

// A path of targets along a circle: the chain of solutions is continuous, each step small.
t = linspace(0, 2 * %pi, 200)';
q0 = [0.2 -0.3 0.2 0.1 0.6 0.1];
centre = vandra_fkine(rob, q0);
T = [];
for j = 1:200
    T = [T, centre * pose(eye(3, 3), 0.1 * [cos(t(j)) - 1, sin(t(j)), 0])];
end
[Q2, ok, err] = vandra_ikine(rob, T);
assert_checkequal(ok, %t(ones(200, 1)));
steps = abs(diff(Q2, 1, "r"));
assert_checktrue(max(steps) < 0.05);
// From the start q0 of every target, the same path: each solution near q0's branch.
[Q3, ok] = vandra_ikine(rob, T, q0=q0);
assert_checkequal(ok, %t(ones(200, 1)));
assert_checktrue(max(abs(Q3 - Q2)) < 1e-6);

// A redundant arm: reached, and of all the solutions the one nearer its start than a start far
// away gives (the null space moves toward the start).
rob = seven_joint_arm();
lim = ranges_of(rob);
Q = joints_within(lim / 2, 30, 4);
T = vandra_fkine(rob, Q);
[Q2, ok, err] = vandra_ikine(rob, T, q0=Q + 0.05);
assert_checkequal(ok, %t(ones(30, 1)));
[dp, dr] = pose_differences(T, vandra_fkine(rob, Q2), [1 1 1]);
assert_checktrue(dp <= 1e-10 & dr <= 1e-10);
assert_checktrue(Q2 >= ones(30, 1) * lim(:, 1)' & Q2 <= ones(30, 1) * lim(:, 2)');
assert_checktrue(max(abs(Q2 - Q)) < 0.2);

// Restarts: from a start where the steps stall no attempt reaches, restarts do; the same seed
// gives the same bits, another seed other restarts that reach too.
rob = vandra_model("puma560");
T = vandra_fkine(rob, [2.5 1.2 -2.8 1 -1.5 2]);
[q, ok] = vandra_ikine(rob, T, q0=[-2.5 -0.5 0.5 -1.5 1.5 -2.5], restarts=0, maxiter=15);
assert_checkfalse(ok);
[q1, ok1] = vandra_ikine(rob, T, q0=[-2.5 -0.5 0.5 -1.5 1.5 -2.5], restarts=50, maxiter=15, seed=7);
assert_checktrue(ok1);
[q2, ok2] = vandra_ikine(rob, T, q0=[-2.5 -0.5 0.5 -1.5 1.5 -2.5], restarts=50, maxiter=15, seed=7);
assert_checkequal(q2, q1);
[q3, ok3] = vandra_ikine(rob, T, q0=[-2.5 -0.5 0.5 -1.5 1.5 -2.5], restarts=50, maxiter=15, seed=8);
assert_checktrue(ok3);

// Targets out of reach, at a singular pose, not finite and not rigid: ok false per target, the
// others solved, nothing raised.
rob = placed_arm("puma560", "standard");
good = vandra_fkine(rob, [0.1 0.2 -0.3 0.4 0.5 0.6]);
far = good;
far(1:3, 4) = far(1:3, 4) + [5; 0; 0];
stretched = vandra_fkine(rob, [0.3 0.5 -0.5 0.2 0 0.3]);   // joint 5 at 0: the wrist singular
not_finite = good;
not_finite(2, 4) = %nan;
skewed = good;
skewed(1:3, 1:3) = 1.01 * skewed(1:3, 1:3);
[Q2, ok, err] = vandra_ikine(rob, [good, far, not_finite, skewed, good, stretched], restarts=5);
assert_checkequal(ok(1:5), [%t; %f; %f; %f; %t]);
assert_checktrue(err(2) > 1);
assert_checktrue(isnan(err(3:4)));
assert_checkequal(size(Q2), [6, 6]);
assert_checkfalse(or(isnan(Q2)));
// The singular target is reached too: its joints 4 and 6 turn about one axis there.
[dp, dr] = pose_differences(stretched, vandra_fkine(rob, Q2(6, :)), [1 1 1]);
assert_checktrue(dp <= 1e-9 & dr <= 1e-9);

// No targets: empty results.
[Q2, ok, err] = vandra_ikine(rob, []);
assert_checkequal(size(Q2), [0 0]);
assert_checkequal(size(ok), [0 0]);
assert_checkequal(size(err), [0 0]);
// A hand-built description is read as vandra reads it, its base too; the mask's components are
// those of the base frame, in which this two-link arm moves in x-y.
hand = tlist(["arm", "name", "manufacturer", "comment", "links", "n", "dh", "gravity", "base"], ..
    "", "", "", list(list("l", [1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 0 0]), ..
    list("l", [1 0 0 0 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 1 0 0 0 0 0])), 2, 0, [0 0 9.81], kBase);
T = vandra_fkine(hand, [0.4 0.7]);
[q, ok] = vandra_ikine(hand, T, mask=[1 1 0 0 0 0]);
assert_checktrue(ok);
assert_checkalmostequal(vandra_fkine(hand, q)(1:3, 4), T(1:3, 4), 0, 1e-10);
