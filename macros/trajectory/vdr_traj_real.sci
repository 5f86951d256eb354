// Internal to vandratrajlib. Refuses a value of argument `name` of fname that is no real matrix
// (of two dimensions).
function vdr_traj_real(fname, name, value)
    if type(value) <> 1 | ~isreal(value) | size(size(value), "*") > 2 then
        error(msprintf("%s: %s must be a real matrix", fname, name));
    end
endfunction
