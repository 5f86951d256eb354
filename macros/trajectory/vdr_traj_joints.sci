// Internal to vandratrajlib. The joint vectors q0 and q1 of fname as rows: real, of the same
// number of elements n (at least one), finite.
function [q0, q1, n] = vdr_traj_joints(fname, q0, q1)
    vdr_traj_real(fname, "q0", q0);
    vdr_traj_real(fname, "q1", q1);
    n = size(q0, "*");
    if n <> size(q1, "*") then
        error(msprintf("%s: q0 and q1 must have the same number of elements (%d and %d)", ..
            fname, n, size(q1, "*")));
    end
    vdr_traj_finite(fname, "q0", q0);
    vdr_traj_finite(fname, "q1", q1);
    q0 = matrix(q0, 1, -1);
    q1 = matrix(q1, 1, -1);
endfunction
