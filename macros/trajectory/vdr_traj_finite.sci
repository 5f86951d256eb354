// Internal to vandratrajlib. Refuses an argument `name` of fname with an element that is not
// finite, in the words of the vdr_traj_* commands.
function vdr_traj_finite(fname, name, value)
    bad = find(~(abs(value) < %inf), 1);
    if bad == [] then
        return
    end
    if size(value, 1) == 1 | size(value, 2) == 1 then
        where = msprintf("%s(%d)", name, bad);
    else
        where = msprintf("%s(%d, %d)", name, modulo(bad - 1, size(value, 1)) + 1, ..
            floor((bad - 1) / size(value, 1)) + 1);
    end
    error(msprintf("%s: %s must be finite; %s is %s", fname, name, where, ..
        vdr_traj_number(value(bad))));
endfunction
