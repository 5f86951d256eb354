// Straight-line tool motion from the pose T0 to T1 (4 x 4 homogeneous transforms): the position
// along the segment, the orientation about one fixed axis, both on a quintic time law over the
// times t or on the samples law = [s, sd] of a given 0..1 law; or through the poses of Tvia
// (4 x 4M), reached at the times tvia. T: 4 x 4N poses, V: 6 x N twists [v; w] in the base
// frame. See the help page vandra_traj_cartesian.
function [T, V] = vandra_traj_cartesian(T0, T1, t, law, tvia)
    vdr_given__ = who("local");
    vdr_given__ = vdr_given__(exists(vdr_given__, "l") == 1);
    fname = "vandra_traj_cartesian";
    vdr_traj_options(fname, vdr_given__, ["T0", "T1", "t", "law", "tvia"], ..
        ["law", "tvia"], 2);
    given = [exists("t", "l"), exists("law", "l"), exists("tvia", "l")] == 1;
    if ~given(1) then
        t = [];
    end
    if ~given(2) then
        law = [];
    end
    if ~given(3) then
        tvia = [];
    end
    vdr_pose_pages(fname + ": T0", "T0", T0);
    vdr_traj_real(fname, "T0", T0);
    vdr_traj_real(fname, "T1", T1);
    if and(size(T1) == [4 4]) | given(1) then
        [Tvia, plan, t, replace] = vdr_traj_two_poses(fname, T0, T1, t, law, given);
    else
        [Tvia, plan, t, replace] = vdr_traj_poses(fname, T0, T1, tvia, given);
    end
    [lhs, rhs] = argn();
    try
        if plan == [] & lhs == 1 then
            T = vdr_traj_cartesian(Tvia, law);
        elseif plan == [] then
            [T, V] = vdr_traj_cartesian(Tvia, law);
        elseif lhs == 1 then
            T = vdr_traj_cartesian(Tvia, plan, t);
        else
            [T, V] = vdr_traj_cartesian(Tvia, plan, t);
        end
    catch
        vdr_traj_raise(fname, replace);
    end
endfunction
