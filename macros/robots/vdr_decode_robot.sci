// Internal to vandralib. Reads a robot description as vandra does (items 5 to 8; see vandra's
// help page): returns its first n links as "vlink" typed lists holding the values that vandra
// uses, the convention 0 or 1 and the gravity vector (1x3). A link made by vandra_link is read
// as vandra_set stores it, checked (a hand edit of its fields included); the others as vandra
// reads a hand-built link. Every description that vandra refuses is refused here, with a
// message that starts with prefix.
function [links, dh, gravity] = vdr_decode_robot(prefix, rob)
    if type(rob) <> 16 then
        error(prefix + "not a robot description (a typed list); got " + vdr_describe(rob));
    end
    if size(rob) < 8 then
        error(msprintf("%sthe robot description has %d items; at least 8 expected", prefix, ..
            size(rob)));
    end
    entries = rob(5);
    if and(type(entries) <> [15 16]) then
        error(prefix + "item 5 (links) must be a list; got " + vdr_describe(entries));
    end
    links = list();
    p = zeros(1, 26);
    for k = 1:size(entries)
        link_prefix = msprintf("%slink %d: ", prefix, k);
        if typeof(entries(k)) == "vlink" then
            links(k) = vdr_check_link(link_prefix, entries(k));
            p(1:25) = vdr_link_values(links(k));
            continue
        end
        [p, links(k)] = vdr_decode_link(link_prefix, entries(k), p);
        if and(links(k).joint <> [0 1]) then
            error(msprintf("%sjoint type %s; 0 (revolute) or 1 (prismatic) expected", ..
                link_prefix, sci2exp(p(5))));
        end
    end
    n = vdr_leading(prefix, rob, 6, "number of links");
    if ~(n >= 0 & n <= size(links)) then
        error(msprintf("%sitem 6 (number of links) must be 0 to %d, the number of links " + ..
            "in item 5; got %s", prefix, size(links), sci2exp(rob(6))));
    end
    while size(links) > n
        links($) = null();
    end
    dh = vdr_leading(prefix, rob, 7, "convention");
    if and(dh <> [0 1]) then
        error(prefix + "item 7 (convention) must be 0 (standard) or 1 (modified); got " + ..
            sci2exp(rob(7)));
    end
    gravity = rob(8);
    if type(gravity) <> 1 | ~isreal(gravity) | size(size(gravity), "*") <> 2 | ..
        size(gravity, "*") < 3 then
        error(prefix + "item 8 (gravity) must hold 3 real values; got " + vdr_describe(gravity));
    end
    gravity = matrix(gravity(1:3), 1, 3);
endfunction
