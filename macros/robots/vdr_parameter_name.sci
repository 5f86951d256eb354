// Internal to vandralib. Checks that name is one of the parameters of a link.
function vdr_parameter_name(caller, name)
    [fields, parameters] = vdr_link_fields();
    if type(name) <> 10 | size(name, "*") <> 1 then
        error(caller + ": the parameter name must be a single string; got " + vdr_describe(name));
    end
    if ~or(name == parameters) then
        error(msprintf("%s: unknown parameter %s; the parameters are %s", caller, ..
            sci2exp(name), strcat(parameters, ", ")));
    end
endfunction
