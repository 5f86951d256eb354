// Internal to vandratrajlib. Raises the error just caught again as the trajectory function
// fname's own: the name of the vdr_traj_* command that begins its message becomes fname, and each
// row of `replace` (texts [from, to]) replaces a text of the message.
function vdr_traj_raise(fname, replace)
    message = strcat(lasterror(), " ");
    at = strindex(message, ": ");
    if part(message, 1:9) == "vdr_traj_" & at <> [] then
        message = fname + part(message, at(1):length(message));
    end
    for k = 1:size(replace, 1)
        message = strsubst(message, replace(k, 1), replace(k, 2));
    end
    error(message);
endfunction
