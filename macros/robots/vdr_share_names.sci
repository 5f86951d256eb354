// Internal to vandralib. Links made by vandra_link (checked, all of one version) with one object
// for their type and field names (item 1) instead of one each: the values are the same, and the
// natives, which compare a link's names with vandra_link's at every call, then compare them once
// for all links of the robot.
function links = vdr_share_names(links)
    if size(links) < 2 then
        return
    end
    names = getfield(1, links(1));
    for k = 2:size(links)
        l = links(k);
        if and(size(getfield(1, l)) == size(names)) then
            l(1) = names;
            links(k) = l;
        end
    end
endfunction
