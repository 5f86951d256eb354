// Motions through via points as users call them: two rows give the shortest straight-line move
// of every joint on one timing, with both rules; with blends the path stays within every
// joint's limits, is continuous in position and velocity, starts and ends exactly at rest and
// passes close to every via point, cutting the corner; without blends it stops exactly on
// every via point; repeated rows count once; one row is held.

// The shortest straight-line move: dv = max |dq|/vmax, da = max |dq|/amax over the joints.
function T = straight_line_time(dq, vmax, amax)
    dv = max(abs(dq) ./ vmax);
    da = max(abs(dq) ./ amax);
    if dv^2 >= da then
        T = dv + da / dv;
    else
        T = 2 * sqrt(da);
    end
endfunction

dt = 1e-3;
Qvia = [0 1 -1; 2 0.5 1];
vmax = [1 2 0.5];
amax = [1 1 3];
for blend = [%t %f]
    [Q, QD, QDD, t] = vandra_traj_via(Qvia, vmax, amax, dt=dt, blend=blend);
    assert_checkalmostequal(t($), straight_line_time(Qvia(2, :) - Qvia(1, :), vmax, amax), 1e-14);
    // On the straight line: every joint the same fraction of its way.
    f = (Q - ones(t) * Qvia(1, :)) ./ (ones(t) * (Qvia(2, :) - Qvia(1, :)));
    assert_checkalmostequal(f(:, 2:3), f(:, 1) * [1 1], 0, 1e-14);
end

// A zigzag of five rows: a short line between two long ones, a reversal.
Qvia = [0 1; 3 1.02; 3.05 2; 0.5 -1; 0.5 0];
vmax = [1 2];
amax = [0.8 1.5];
for blend = [%t %f]
    [Q, QD, QDD, t] = vandra_traj_via(Qvia, vmax, amax, dt=dt, blend=blend);
    assert_checkequal([Q(1, :); Q($, :)], Qvia([1 $], :));
    assert_checkequal([QD(1, :); QD($, :)], zeros(2, 2));
    assert_checktrue(and(max(abs(QD), "r") <= vmax * (1 + 1e-12)));
    assert_checktrue(and(max(abs(QDD), "r") <= amax * (1 + 1e-12)));
    assert_checktrue(and(max(abs(diff(Q, 1, 1)), "r") <= vmax * dt * (1 + 1e-9)));
    assert_checktrue(and(max(abs(diff(QD, 1, 1)), "r") <= amax * dt * (1 + 1e-9)));
    // The samples nearest to each interior via point.
    for i = 2:4
        d = sqrt(sum((Q - ones(t) * Qvia(i, :)).^2, "c"));
        [nearest, j] = min(d);
        if blend then
            assert_checktrue(nearest < 0.5);        // the corner is cut, not far
            assert_checktrue(nearest > dt * 1e-3);  // but it is cut
        else
            assert_checktrue(nearest <= max(amax) * dt^2);  // on the row, at rest
            assert_checktrue(max(abs(QD(j, :))) <= max(amax) * dt);
        end
    end
end
// With blends the motion is quicker than stopping at every row.
[Q, QD, QDD, t_blend] = vandra_traj_via(Qvia, vmax, amax);
[Q, QD, QDD, t_stop] = vandra_traj_via(Qvia, vmax, amax, blend=%f);
assert_checktrue(t_blend($) < t_stop($));
// Without blends: each line is a two-row move, one after the other.
total = 0;
for i = 1:4
    total = total + straight_line_time(Qvia(i + 1, :) - Qvia(i, :), vmax, amax);
end
assert_checkalmostequal(t_stop($), total, 1e-14);

// Repeated rows count once; one row is held; the default step is 0.01 s.
[Q1, QD1, QDD1, t1] = vandra_traj_via([0 0; 1 2; 1 2; 2 0; 2 0], 1, 1);
[Q2, QD2, QDD2, t2] = vandra_traj_via([0 0; 1 2; 2 0], 1, 1);
assert_checkequal(Q1, Q2);
assert_checkequal(t1, t2);
assert_checkequal(t1(2), 0.01);
[Q, QD, QDD, t] = vandra_traj_via([0.5 -0.5], 1, 1);
assert_checkequal([Q; QD; QDD], [0.5 -0.5; 0 0; 0 0]);
assert_checkequal(t, 0);
