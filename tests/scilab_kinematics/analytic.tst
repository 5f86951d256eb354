// <-- CLI SHELL MODE -->
// vandra_ikine_analytic on the six-axis arm in both conventions, placed by a base and tool: for
// generic poses the eight solutions all valid, distinct, each giving the target to 1e-10 m and
// rad, in the documented order of shoulder, elbow and wrist; one of them the numerical solver's;
// the nearest one to a reference; joint limits that make some invalid; a continuous path from the
// previous solution; targets out of reach or not rigid with no solution.
exec(get_absolute_file_path("analytic.tst") + "kinematics_helpers.sce", -1);
warning("off");

// The angle a - b taken into (-pi, pi].
function d = wrapped(d)
    d = d - 2 * %pi * round(d / (2 * %pi));
endfunction

function rob = without_limits(rob)
    for k = 1:rob.n
        rob = vandra_set(rob, k, "qlim", [-%inf %inf]);
    end
endfunction

for convention = ["standard", "modified"]
    rob = without_limits(placed_arm("puma560", convention));
    Q = joints_within(ranges_of(vandra_model("puma560")), 25, 102);
    T = vandra_fkine(rob, Q);
    [Q8, valid] = vandra_ikine_analytic(rob, T, "all");
    assert_checkequal(size(Q8), [200, 6]);
    assert_checkequal(valid, %t(ones(200, 1)));
    eight = [];   // each target eight times, beside its solutions' poses
    for j = 1:25
        eight = [eight, repmat(T(:, 4 * j - 3:4 * j), 1, 8)];
    end
    [dp, dr] = pose_differences(eight, vandra_fkine(rob, Q8), [1 1 1]);
    assert_checktrue(dp <= 1e-10 & dr <= 1e-10);
    for j = 1:25
        S = Q8(8 * j - 7:8 * j, :);
        // Distinct: every two solutions differ by more than 1e-3 rad in some joint.
        for a = 1:8
            for b = a + 1:8
                assert_checktrue(max(abs(wrapped(S(a, :) - S(b, :)))) > 1e-3);
            end
        end
        // The order: the shoulder's solutions 1-4 share joint 1, 5-8 the other; each wrist pair
        // shares joints 1 to 3, the flipped one turned by pi at joints 4 and 6 and joint 5 of the
        // other sign, not flipped in [0, pi].
        assert_checkalmostequal(S(1:4, 1), S(1, 1) * ones(4, 1), 0, 1e-12);
        assert_checkalmostequal(S(5:8, 1), S(5, 1) * ones(4, 1), 0, 1e-12);
        assert_checktrue(abs(wrapped(S(1, 1) - S(5, 1))) > 1e-3);
        for pair = 1:4
            up = S(2 * pair - 1, :);
            flipped = S(2 * pair, :);
            assert_checkalmostequal(flipped(1:3), up(1:3), 0, 1e-12);
            assert_checkalmostequal(wrapped(flipped([4 6]) - up([4 6]) - %pi), [0 0], 0, 1e-9);
            assert_checkalmostequal(flipped(5), -up(5), 0, 1e-12);
            assert_checktrue(up(5) >= 0 & up(5) <= %pi);
        end
        // The numerical solver's answer is one of the eight.
        [q, ok] = vandra_ikine(rob, T(:, 4 * j - 3:4 * j), q0=Q(j, :) + 0.1);
        assert_checktrue(ok);
        // (To the solver's accuracy in the joints: its pose error over the Jacobian's smallest
        // singular value.)
        assert_checktrue(min(max(abs(wrapped(S - ones(8, 1) * q)), "c")) < 1e-6);
        // The true joints among them, and the nearest one to them is they.
        assert_checktrue(min(max(abs(wrapped(S - ones(8, 1) * Q(j, :))), "c")) < 1e-8);
    end
    [Qn, ok] = vandra_ikine_analytic(rob, T, Q);
    assert_checkequal(ok, %t(ones(25, 1)));
    assert_checkalmostequal(Qn, Q, 0, 1e-8);
    // One reference for all targets.
    [Qn, ok] = vandra_ikine_analytic(rob, T(:, 1:8), Q(1, :));
    assert_checkalmostequal(Qn(1, :), Q(1, :), 0, 1e-8);
end

// The arm's own limits: a solution outside them is not valid, each valid one inside them.
rob = placed_arm("puma560", "standard");
lim = ranges_of(rob);
Q = joints_within(lim, 40, 103);
[Q8, valid] = vandra_ikine_analytic(rob, vandra_fkine(rob, Q), "all");
inside = and(Q8 >= ones(320, 1) * lim(:, 1)' & Q8 <= ones(320, 1) * lim(:, 2)', "c");
assert_checkequal(valid, inside);
assert_checktrue(sum(valid) >= 40 & sum(valid) < 320);
// The nearest valid solution to the true joints is they.
[Qn, ok] = vandra_ikine_analytic(rob, vandra_fkine(rob, Q), Q);
assert_checkequal(ok, %t(ones(40, 1)));
assert_checkalmostequal(Qn, Q, 0, 1e-8);

// Without a reference: the middle of the limits for the first target, then the previous
// solution, so that a path of poses gives a continuous joint path.
q0 = [0.2 0.3 -0.4 0.1 0.6 0.1];
centre = vandra_fkine(rob, q0);
t = linspace(0, 2 * %pi, 150)';
T = [];
for j = 1:150
    T = [T, centre * pose(turn([0 0 1], 0.3 * sin(t(j))), 0.1 * [cos(t(j)) - 1, sin(t(j)), 0])];
end
[Qp, ok] = vandra_ikine_analytic(rob, T);
assert_checkequal(ok, %t(ones(150, 1)));
assert_checktrue(max(abs(diff(Qp, 1, "r"))) < 0.05);
[dp, dr] = pose_differences(T, vandra_fkine(rob, Qp), [1 1 1]);
assert_checktrue(dp <= 1e-10 & dr <= 1e-10);

// Out of reach and not rigid: no solution, NaN joints; the other targets solved.
far = centre;
far(1:3, 4) = far(1:3, 4) + [3; 0; 0];
skewed = centre;
skewed(1, 1) = 2;
[Q8, valid] = vandra_ikine_analytic(rob, [far, centre, skewed], "all");
assert_checkequal(valid([1:8, 17:24]), %f(ones(16, 1)));
assert_checktrue(isnan(Q8([1:8, 17:24], :)));
assert_checktrue(or(valid(9:16)));
[Qn, ok] = vandra_ikine_analytic(rob, [far, centre], q0);
assert_checkequal(ok, [%f; %t]);
assert_checktrue(isnan(Qn(1, :)));
assert_checkalmostequal(Qn(2, :), q0, 0, 1e-8);
// No targets.
assert_checkequal(vandra_ikine_analytic(rob, []), []);
