// [rob, joints, bodies] = vandra_urdf(file, tip=..., root=..., dh=...)
// The robot description of the serial chain of a URDF file, from the link root (default: the
// tree's root link) to the link tip (default: the tree's one leaf): one link per revolute,
// continuous or prismatic joint, in DH parameters of the convention dh ("modified", the
// default, or "standard", or 1 or 0), with the base (root link to the first DH frame) and the
// tool (last DH frame to the tip link) that make base * A1 ... An * tool the tip's pose in the
// root's frame, every body's mass properties in its DH frame, the file's joint limits and
// friction. Gravity is [0 0 9.81] in the root's frame (gravity along -z, as the file's other
// readers take it). joints, bodies: the names of the n moving joints and of the links they move.
function [rob, joints, bodies] = vandra_urdf(file, v2__, v3__, v4__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    vdr_named("vandra_urdf", given__, ["file", "tip", "root", "dh"], ..
        "vandra_urdf(file, tip=""tool0"", dh=""standard"")");
    if ~exists("file", "local") then
        error("vandra_urdf: the URDF file is missing, as in " + ..
            "vandra_urdf(vandra_examples(""ur5.urdf""))");
    end
    file = vdr_urdf_path("vandra_urdf", file);
    if ~exists("root", "local") then root = ""; end
    if ~exists("tip", "local") then tip = ""; end
    if ~exists("dh", "local") then dh = "modified"; end
    root = vdr_urdf_link_name("vandra_urdf: root", root);
    tip = vdr_urdf_link_name("vandra_urdf: tip", tip);
    dh = vdr_code("vandra_urdf: dh (convention)", dh, ["standard", "modified"]);
    vdr_urdf_native("vandra_urdf");
    try
        [values, base, tool, names] = vdr_urdf_read(file, root, tip, dh);
    catch
        vdr_urdf_refusal("vandra_urdf", lasterror());
    end
    n = size(values, 1);
    joints = names(4:3 + n);
    bodies = names(4 + n:3 + 2 * n);
    links = vdr_urdf_links("vandra_urdf: ", values, bodies);
    [folder, stem, extension] = fileparts(file);
    comment = msprintf("read from %s%s, %s to %s; joints %s", stem, extension, names(2), ..
        names(3), strcat(joints, ", "));
    gravity = (base(1:3, 1:3)' * [0; 0; 9.81])';
    rob = vdr_assemble("vandra_urdf", links, dh, gravity, names(1), "", comment, base, tool, %t);
endfunction
