// Internal to vandratrajlib. A boolean option `name` of fname as the 0 or 1 of the commands.
function value = vdr_traj_flag(fname, name, value)
    if type(value) <> 4 | size(value, "*") <> 1 then
        error(msprintf("%s: %s must be %%t or %%f", fname, name));
    end
    value = bool2s(value);
endfunction
