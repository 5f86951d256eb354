// Internal to vandra_urdflib. The name of a URDF link given as subject ("vandra_urdf: tip"): a
// single string, "" for the default.
function name = vdr_urdf_link_name(subject, name)
    if type(name) <> 10 | size(name, "*") <> 1 then
        error(subject + " must be the name of a link of the file, a single string; got " + ..
            vdr_describe(name));
    end
endfunction
