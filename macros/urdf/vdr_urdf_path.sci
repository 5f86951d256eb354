// Internal to vandra_urdflib. The path of a URDF file given to caller: a single string, with
// SCI, TMPDIR, HOME and ~ at its start expanded as Scilab's file functions expand them.
function path = vdr_urdf_path(caller, file)
    if type(file) <> 10 | size(file, "*") <> 1 then
        error(caller + ": file must be the path of a URDF file, a single string; got " + ..
            vdr_describe(file));
    end
    path = pathconvert(file, %f, %t);
endfunction
