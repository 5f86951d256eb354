// Internal to vandralib. Links (made as by vandra_link) with less friction: level 0 keeps it,
// 1 removes the Coulomb friction Tc, 2 the viscous friction B as well.
function links = vdr_without_friction(links, level)
    for k = 1:size(links)
        l = links(k);
        if level >= 1 then
            l.Tc = [0 0];
        end
        if level >= 2 then
            l.B = 0;
        end
        links(k) = l;
    end
endfunction
