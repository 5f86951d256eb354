// Internal to vandratrajlib, for vandra_traj_cartesian. From T0 to T1 on a quintic over the times t, or on the samples of law (then plan is []).
function [Tvia, plan, t, replace] = vdr_traj_two_poses(fname, T0, T1, t, law, given)
    poses = list(T0, T1);
    names = ["T0", "T1"];
    for k = 1:2
        if or(size(poses(k)) <> [4 4]) then
            error(msprintf("%s: %s must be a 4 x 4 homogeneous transform, not %d x %d", fname, ..
                names(k), size(poses(k), 1), size(poses(k), 2)));
        end
    end
    if given(3) then
        error(msprintf("%s: tvia= is for a motion through several poses: " + ..
            "vandra_traj_cartesian(Tvia, t, tvia=...)", fname));
    end
    Tvia = [T0, T1];
    replace = ["pose 1 of Tvia", "T0"; "pose 2 of Tvia", "T1"];
    plan = [];
    if given(2) then
        if given(1) then
            error(msprintf("%s: t and law= both give the time law; one of them expected", fname));
        end
        vdr_traj_real(fname, "law", law);
        return
    end
    if ~given(1) then
        error(msprintf("%s: t (the times) or law= expected after T0 and T1", fname));
    end
    [t, span] = vdr_traj_times_of(fname, t);
    plan = vdr_traj_quintic([0; 1], span, [], []);
endfunction
