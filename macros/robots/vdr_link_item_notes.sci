// Internal to vandralib. The notes of vdr_reading_notes on the items of hand-built link k (a
// list e): an empty item, items missing at the end, items that do not hold one parameter each
// (layout: the elements of items 2 to 15 as vandra_link makes them; link_fields their names).
function notes = vdr_link_item_notes(k, e, layout, link_fields)
    notes = [];
    previous = ["the previous link''s value", "the previous link''s values"];
    if k == 1 then
        previous = ["0", "0"];
    end
    count = size(e);
    sizes = zeros(1, count - 1);
    for item = 2:count
        sizes(item - 1) = size(getfield(item, e), "*");
        if sizes(item - 1) == 0 then
            label = "";
            if item <= size(layout, "*") + 1 then
                label = " (" + link_fields(item) + ")";
            end
            notes($ + 1) = msprintf("link %d: item %d%s is empty: it reads as %s", k, item, ..
                label, previous(1));
        end
    end
    given = min(size(sizes, "*"), size(layout, "*"));
    if or(sizes(1:given) <> layout(1:given) & sizes(1:given) > 0) | size(sizes, "*") > ..
        size(layout, "*") then
        notes($ + 1) = msprintf("link %d: its items do not hold one parameter each, as " + ..
            "vandra_link''s do: their values fill a, alpha, d, theta, joint, aux, offset, m, " + ..
            "r, I, Jm, G, B, Tc one after the other", k);
    elseif count < size(layout, "*") + 1 then
        notes($ + 1) = msprintf("link %d: items %d to 15 (%s to Tc) are missing: they read " + ..
            "as %s", k, count + 1, link_fields(count + 1), previous(2));
    end
endfunction
