// Internal to vandralib. The robot description of the builders: checks every argument (messages
// start with caller) and returns
//   tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity", "base",
//   "tool"], ...)
// whose items 5 to 8 are what vandra reads. Links made by vandra_link are checked again; others
// are read as vandra reads them (empty items keep the previous link's values) and become links
// like those of vandra_link. Unless quiet, principal moments of inertia that no rigid body has
// raise a warning naming the link, and so does the first angle beyond 2*pi.
function rob = vdr_assemble(caller, links, dh, gravity, name, manufacturer, comment, base, ..
    tool, quiet)
    if typeof(links) == "vlink" then
        links = list(links);
    end
    if type(links) <> 15 then
        error(caller + ": links must be a list of links; got " + vdr_describe(links));
    end
    if size(links) == 0 then
        error(caller + ": links must hold at least one link");
    end
    [link_fields, parameters] = vdr_link_fields();
    p = zeros(1, 26);  // the parameter slots that vandra carries from link to link
    angles_told = quiet;
    for k = 1:size(links)
        prefix = msprintf("%s: link %d: ", caller, k);
        if typeof(links(k)) == "vlink" then
            l = vdr_check_link(prefix, links(k));
        else
            [p, l] = vdr_decode_link(prefix, links(k), p);
            l = vdr_check_link(prefix, l);
        end
        p(1:25) = vdr_link_values(l);
        if ~quiet then
            vdr_warn_moments(prefix, l.I);
        end
        if ~angles_told then
            angles_told = vdr_warn_angles(prefix, l, parameters);
        end
        links(k) = l;
    end
    dh = vdr_code(caller + ": dh (convention)", dh, ["standard", "modified"]);
    gravity = vdr_reals(caller + ": gravity", gravity, [1 3; 3 1], "3 real values");
    vdr_check_texts(caller + ": ", list(name, manufacturer, comment));
    base = vdr_transform(caller + ": base", base);
    tool = vdr_transform(caller + ": tool", tool);
    links = vdr_share_names(links);
    rob = tlist(vdr_robot_fields(), name, manufacturer, comment, links, size(links), dh, ..
        matrix(gravity, 1, 3), base, tool);
endfunction
