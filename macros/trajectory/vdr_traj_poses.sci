// Internal to vandratrajlib, for vandra_traj_cartesian. Through the poses of Tvia (argument 1) at the times tvia, with a quintic between each two,
// over the times t (argument 2).
function [Tvia, plan, t, replace] = vdr_traj_poses(fname, Tvia, t, tvia, given)
    if given(2) then
        error(msprintf("%s: law= is for a motion between two poses: " + ..
            "vandra_traj_cartesian(T0, T1, law=[s, sd])", fname));
    end
    [rows, cols] = size(Tvia);
    if rows <> 4 | cols < 4 | modulo(cols, 4) <> 0 then
        error(msprintf("%s: Tvia must be a 4 x 4N stack of homogeneous transforms, not %d x %d", ..
            fname, rows, cols));
    end
    poses = cols / 4;
    replace = [];
    [t, span] = vdr_traj_times_of(fname, t);
    if ~given(3) then
        tvia = linspace(span(1), span(2), max(poses, 2))';
    else
        vdr_traj_real(fname, "tvia", tvia);
        if size(tvia, "*") <> poses then
            error(msprintf("%s: tvia must have %d elements (one per pose), not %d", fname, ..
                poses, size(tvia, "*")));
        end
        vdr_traj_finite(fname, "tvia", tvia);
        k = find(~(tvia(2:$) > tvia(1:$ - 1)), 1);
        if k <> [] then
            error(msprintf("%s: tvia must be strictly increasing; tvia(%d) = %s is not after " + ..
                "tvia(%d) = %s", fname, k + 1, vdr_traj_number(tvia(k + 1)), k, ..
                vdr_traj_number(tvia(k))));
        end
        tvia = tvia(:);
        if poses == 1 then
            tvia = [tvia; tvia + 1];
        end
    end
    u = (0:max(poses, 2) - 1)';
    if poses == 1 then
        u = [0; 0];
    end
    plan = vdr_traj_quintic(u, tvia, [], []);
endfunction
