// Internal to vandralib. The robot description of vandra_robot and vandra_model: checks every
// argument (messages start with caller) and returns
//   tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ...)
// whose items 5 to 8 are what vandra reads. Links made by vandra_link are checked again; others
// are read as vandra reads them (empty items keep the previous link's values) and become links
// like those of vandra_link. Unless quiet, principal moments of inertia that no rigid body has
// raise a warning naming the link.
function rob = vdr_assemble(caller, links, dh, gravity, name, manufacturer, comment, quiet)
    if typeof(links) == "vlink" then
        links = list(links);
    end
    if type(links) <> 15 then
        error(caller + ": links must be a list of links; got " + vdr_describe(links));
    end
    if size(links) == 0 then
        error(caller + ": links must hold at least one link");
    end
    p = zeros(1, 26);  // the parameter slots that vandra carries from link to link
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
        links(k) = l;
    end
    dh = vdr_code(caller + ": dh (convention)", dh, ["standard", "modified"]);
    gravity = vdr_reals(caller + ": gravity", gravity, [1 3; 3 1], "3 real values");
    texts = list(name, manufacturer, comment);
    labels = ["name", "manufacturer", "comment"];
    for k = 1:3
        if type(texts(k)) <> 10 | size(texts(k), "*") <> 1 then
            error(caller + ": " + labels(k) + " must be a single string; got " + ..
                vdr_describe(texts(k)));
        end
    end
    rob = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
        name, manufacturer, comment, links, size(links), dh, matrix(gravity, 1, 3));
endfunction
