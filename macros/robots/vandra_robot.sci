// rob = vandra_robot(links, dh=..., gravity=..., name=..., manufacturer=..., comment=...)
// The robot description that vandra takes, from a list of links (made by vandra_link, or
// hand-built link lists, or a mix), base first; a single link needs no list. dh: "standard"
// (default) or "modified", or 0 or 1; gravity: the acceleration given to the base, default
// [0 0 9.81]. links may also be a robot description (such as a hand-built one): its links are
// taken, and its name, manufacturer, comment, convention and gravity unless given.
function rob = vandra_robot(links, v2__, v3__, v4__, v5__, v6__, v7__, v8__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    vdr_named("vandra_robot", given__, ["links", "dh", "gravity", "name", "manufacturer", ..
        "comment"], "vandra_robot(links, dh=""modified"")");
    if ~exists("links", "local") then
        error("vandra_robot: the links are missing, as in vandra_robot(list(l1, l2))");
    end
    if typeof(links) == "robot" then
        from__ = links;
        [links, from_dh__, from_gravity__] = vdr_decode_robot("vandra_robot: ", from__);
        if ~exists("dh", "local") then dh = from_dh__; end
        if ~exists("gravity", "local") then gravity = from_gravity__; end
        // Items 2 to 4 hold the texts whatever the field names of a hand-built description.
        fields__ = ["name", "manufacturer", "comment"];
        for k__ = 1:3
            text__ = from__(k__ + 1);
            if ~exists(fields__(k__), "local") & type(text__) == 10 & size(text__, "*") == 1 then
                execstr(fields__(k__) + " = text__;");
            end
        end
    end
    if ~exists("dh", "local") then dh = "standard"; end
    if ~exists("gravity", "local") then gravity = [0 0 9.81]; end
    if ~exists("name", "local") then name = ""; end
    if ~exists("manufacturer", "local") then manufacturer = ""; end
    if ~exists("comment", "local") then comment = ""; end
    rob = vdr_assemble("vandra_robot", links, dh, gravity, name, manufacturer, comment, %f);
endfunction
