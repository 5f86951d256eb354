// Internal to vandralib. Whether x is a robot description made by the builders: a typed list of
// type "robot" with exactly their fields, or those of the first toolbox versions (without base
// and tool), one item each, whose links are a list of "vlink" typed lists only.
function builder = vdr_is_builder_robot(x)
    builder = %f;
    [fields, read] = vdr_robot_fields();
    if typeof(x) <> "robot" then
        return
    end
    names = getfield(1, x);
    count = size(names, "*");
    if size(x) <> count | and(count <> [read, size(fields, "*")]) then
        return
    end
    if or(names <> fields(1:count)) | type(x.links) <> 15 then
        return
    end
    for k = 1:size(x.links)
        if typeof(x.links(k)) <> "vlink" then
            return
        end
    end
    builder = %t;
endfunction
