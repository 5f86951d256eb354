// Internal to vandrakinlib. Raises the error just caught again as the function caller's: the
// name of the native that begins its message becomes caller, whose users never called it.
function vdr_ik_raise(caller, native)
    message = strcat(lasterror(), ascii(10));
    if part(message, 1:length(native) + 2) == native + ": " then
        message = caller + part(message, length(native) + 1:length(message));
    end
    error(message);
endfunction
