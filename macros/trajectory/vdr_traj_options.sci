// Internal to vandratrajlib. Refuses what a trajectory function fname cannot take: a named
// argument it does not know (given: the names of its local variables on entry, which are its
// arguments, but for vdr_given__, the variable that holds them; known: its parameters; options:
// those it takes by name), or fewer than its `least` first parameters.
function vdr_traj_options(fname, given, known, options, least)
    for name = given(:)'
        if and(name <> [known(:)', "nargin", "nargout", "vdr_given__"]) then
            error(msprintf("%s: unknown option %s=; the options are %s", fname, name, ..
                vdr_traj_words(options + "=")));
        end
    end
    for name = known(1:least)
        if ~or(given == name) then
            error(msprintf("%s: Wrong number of input argument(s): %d to %d expected.", fname, ..
                least, size(known, "*")));
        end
    end
endfunction
