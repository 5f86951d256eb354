// Internal to vandra_urdflib. Raises again, as caller's, an error of the URDF natives: their
// messages begin with the native's name, which the users of caller never called.
function vdr_urdf_refusal(caller, message)
    message = strcat(message, ascii(10));
    for native = ["vdr_urdf_read: ", "vdr_urdf_write: "]
        if part(message, 1:length(native)) == native then
            message = part(message, length(native) + 1:length(message));
            break
        end
    end
    error(caller + ": " + message);
endfunction
