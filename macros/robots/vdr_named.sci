// Internal to vandralib. Named arguments the way Scilab's own constructors take them: a call
// f(m=2) makes m a variable of f, so a builder lists the names it finds among its own variables
// (local) and passes them here. Formal placeholders v1__, v2__, ... exist only for arguments
// given by position, which the builders do not take; a name outside allowed is a misspelling.
function vdr_named(caller, local, allowed, example)
    local(local == "nargin" | local == "nargout") = [];
    positional = local(grep(local, "/^v[0-9]+__$/", "r"));
    if ~isempty(positional) then
        error(msprintf("%s: arguments must be given by name, as in %s", caller, example));
    end
    unknown = [];
    for name = local'
        if ~or(name == allowed) then
            unknown($ + 1) = name;
        end
    end
    if ~isempty(unknown) then
        error(msprintf("%s: unknown argument %s; the arguments are %s", caller, ..
            strcat(gsort(unknown, "g", "i"), ", "), strcat(allowed, ", ")));
    end
endfunction
