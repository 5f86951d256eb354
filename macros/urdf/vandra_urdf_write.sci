// text = vandra_urdf_write(rob, file, name=...)
// Writes the robot rob as a URDF file: one URDF link per DH link with its mass, centre of mass
// and inertia, the joints' limits, viscous and Coulomb friction (through the gear ratio), the
// base as the first joint's origin in the root link "base_link" and the tool as a fixed joint to
// the link "tool0". The rotor inertia and the gear ratio, which a URDF cannot hold, are stated in
// a comment; so is an asymmetric Coulomb friction. name: the robot's name in the file, default
// rob.name (or "robot"). Returns the text written. A URDF holds no gravity: its readers take
// gravity along -z of the root link, and a robot whose gravity points elsewhere in the world is
// written with a warning.
function text = vandra_urdf_write(rob, file, v3__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    vdr_named("vandra_urdf_write", given__, ["rob", "file", "name"], ..
        "vandra_urdf_write(rob, file, name=""my arm"")");
    if ~exists("rob", "local") | ~exists("file", "local") then
        error("vandra_urdf_write: the robot and the file are needed, as in " + ..
            "vandra_urdf_write(vandra_model(""puma560""), TMPDIR + ""/puma560.urdf"")");
    end
    rob = vdr_read_robot("vandra_urdf_write: ", rob);
    file = vdr_urdf_path("vandra_urdf_write", file);
    if ~exists("name", "local") then name = rob.name; end
    if type(name) <> 10 | size(name, "*") <> 1 then
        error("vandra_urdf_write: name must be a single string; got " + vdr_describe(name));
    end
    vdr_urdf_native("vandra_urdf_write");
    try
        text = vdr_urdf_write(vdr_urdf_table(rob.links), rob.dh, rob.base, rob.tool, name);
    catch
        vdr_urdf_refusal("vandra_urdf_write", lasterror());
    end
    vdr_urdf_save("vandra_urdf_write", text, file);
    vdr_urdf_gravity_note("vandra_urdf_write", rob);
endfunction
