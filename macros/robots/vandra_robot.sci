// rob = vandra_robot(links, dh=..., gravity=..., gravity_world=..., base=..., tool=..., name=...,
//                    manufacturer=..., comment=...)
// The robot description that vandra takes, from a list of links (made by vandra_link, or
// hand-built link lists, or a mix), base first; a single link needs no list. dh: "standard"
// (default) or "modified", or 0 or 1; gravity: the acceleration given to the base, in base
// coordinates, default [0 0 9.81]; base, tool: 4x4 homogeneous transforms of the base in the
// world and of the tool in the last link's frame, default eye(4, 4); gravity_world: the
// acceleration given to the base in world coordinates instead of gravity, turned into the base
// frame once (a mounted arm). links may also be a robot description (such as a hand-built one):
// its links are taken, and its name, manufacturer, comment, convention, gravity, base and tool
// unless given.
function rob = vandra_robot(links, v2__, v3__, v4__, v5__, v6__, v7__, v8__, v9__, v10__, v11__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    vdr_named("vandra_robot", given__, ["links", "dh", "gravity", "gravity_world", "base", ..
        "tool", "name", "manufacturer", "comment"], "vandra_robot(links, dh=""modified"")");
    if ~exists("links", "local") then
        error("vandra_robot: the links are missing, as in vandra_robot(list(l1, l2))");
    end
    if type(links) == 10 then
        error("vandra_robot: links must be a list of links or a robot description such as " + ..
            "vandra_model(""puma560""); got " + vdr_describe(links));
    end
    if exists("gravity", "local") & exists("gravity_world", "local") then
        error("vandra_robot: give gravity (in the base frame) or gravity_world (in the world " + ..
            "frame), not both");
    end
    if typeof(links) == "robot" then
        from__ = vdr_read_robot("vandra_robot: ", links);
        links = from__.links;
        fields__ = ["dh", "gravity", "base", "tool", "name", "manufacturer", "comment"];
        for k__ = 1:size(fields__, "*")
            if ~exists(fields__(k__), "local") then
                execstr(fields__(k__) + " = from__(fields__(k__));");
            end
        end
    end
    if ~exists("dh", "local") then dh = "standard"; end
    if ~exists("base", "local") then base = eye(4, 4); end
    if ~exists("tool", "local") then tool = eye(4, 4); end
    if exists("gravity_world", "local") then
        base = vdr_transform("vandra_robot: base", base);
        gravity_world = vdr_reals("vandra_robot: gravity_world", gravity_world, [1 3; 3 1], ..
            "3 real values");
        gravity = (base(1:3, 1:3)' * matrix(gravity_world, 3, 1))';
    end
    if ~exists("gravity", "local") then gravity = [0 0 9.81]; end
    if ~exists("name", "local") then name = ""; end
    if ~exists("manufacturer", "local") then manufacturer = ""; end
    if ~exists("comment", "local") then comment = ""; end
    rob = vdr_assemble("vandra_robot", links, dh, gravity, name, manufacturer, comment, base, ..
        tool, %f);
endfunction
