// Internal to vandralib. The one reading of a robot description given to a function of the
// toolbox, x, as vandra reads it; returns it as vandra_robot makes it (links made as by
// vandra_link, n, dh 0 or 1, gravity 1x3, base and tool) and whether x was made by the builders.
//
// A description made by the builders (vandra_robot, vandra_model, vandra_set): a typed list of
// type "robot" with their fields (those of the first toolbox versions, without base and tool,
// included) whose links are all "vlink" typed lists. Its fields may have been changed by hand,
// which Scilab does without asking: each is checked and normalised here as vandra_set and
// vandra_robot check and store it, or refused with their messages (after prefix, "vandra_get:
// ", those of a link after "vandra_get: link <k>: "), in the order of the items: the links, n
// (which must be the number of links), dh (0 or 1, not a word), gravity, base, tool, then the
// texts.
//
// Any other typed list is a hand-built description, read as vandra reads it (see
// vdr_decode_robot), with identity base and tool unless it has fields of those names.
function [rob, builder] = vdr_read_robot(prefix, x)
    if type(x) <> 16 then
        error(prefix + "the robot must be a robot description such as " + ..
            "vandra_model(""puma560""); got " + vdr_describe(x));
    end
    // A link alone, a usual slip, would else be read as a description and refused for its
    // items.
    if typeof(x) == "vlink" then
        error(prefix + "the robot must be a robot description such as " + ..
            "vandra_model(""puma560""); got a link (vandra_link): vandra_robot(link) makes " + ..
            "a robot of it");
    end
    builder = vdr_is_builder_robot(x);
    if ~builder then
        rob = vdr_hand_robot(prefix, x);
        return
    end
    links = x.links;
    for k = 1:size(links)
        links(k) = vdr_check_link(msprintf("%slink %d: ", prefix, k), links(k));
    end
    if type(x.n) <> 1 | size(x.n, "*") <> 1 | x.n <> size(links) then
        error(msprintf("%sn (number of links) must be %d, the size of links; got %s", prefix, ..
            size(links), vdr_describe(x.n)));
    end
    if type(x.dh) == 10 then
        error(prefix + "dh (convention) must be 0 (standard) or 1 (modified), not a word; got " + ..
            vdr_describe(x.dh) + ". Changing dh does not convert the links: their numbers " + ..
            "then describe another arm, unless they were written for that convention " + ..
            "(vandra_model(name, ""modified"") gives a bundled arm in it)");
    end
    if type(x.dh) <> 1 | size(x.dh, "*") <> 1 | and(x.dh <> [0 1]) then
        error(prefix + "dh (convention) must be 0 (standard) or 1 (modified); got " + ..
            vdr_describe(x.dh));
    end
    gravity = vdr_reals(prefix + "gravity", x.gravity, [1 3; 3 1], "3 real values");
    [base, tool] = vdr_base_tool(prefix, x);
    vdr_check_texts(prefix, list(x.name, x.manufacturer, x.comment));
    links = vdr_share_names(links);
    rob = tlist(vdr_robot_fields(), x.name, x.manufacturer, x.comment, links, size(links), ..
        x.dh, matrix(gravity, 1, 3), base, tool);
endfunction
