// Internal to vandra_graphicslib. The sliders' ranges of vandra_teach: the joints' ranges,
// widened to hold q0 where they are not the joint's own limits; a q0 beyond a limit is refused.
function range = vdr_teach_ranges(m, q0)
    range = m.range;
    for k = 1:m.n
        if q0(k) < range(1, k) then
            if m.limited(1, k) then
                error(msprintf("vandra_teach: q0(%d) = %s is below joint %d''s lower limit %s", ..
                    k, string(q0(k)), k, string(range(1, k))));
            end
            range(1, k) = q0(k);
        elseif q0(k) > range(2, k) then
            if m.limited(2, k) then
                error(msprintf("vandra_teach: q0(%d) = %s is above joint %d''s upper limit %s", ..
                    k, string(q0(k)), k, string(range(2, k))));
            end
            range(2, k) = q0(k);
        end
    end
endfunction
