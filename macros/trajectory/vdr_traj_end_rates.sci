// Internal to vandratrajlib. The velocities (or accelerations) at both ends of a quintic, from
// the options `names` = [start, end] of fname with the values a and b: [] for both at rest, else
// their 2 x n rows (one of them [] stands for zeros).
function R = vdr_traj_end_rates(fname, names, a, b, n)
    R = [];
    values = list(a, b);
    for k = 1:2
        v = values(k);
        vdr_traj_real(fname, names(k), v);
        if v <> [] & size(v, "*") <> n then
            error(msprintf("%s: %s must be [] or have %d elements (one per joint), not %d", ..
                fname, names(k), n, size(v, "*")));
        end
        vdr_traj_finite(fname, names(k), v);
    end
    if a == [] & b == [] then
        return
    end
    R = zeros(2, n);
    if a <> [] then
        R(1, :) = matrix(a, 1, -1);
    end
    if b <> [] then
        R(2, :) = matrix(b, 1, -1);
    end
endfunction
