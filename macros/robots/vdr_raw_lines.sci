// Internal to vandralib. A typed list that vandra cannot read, item by item, for the displays.
function text_lines = vdr_raw_lines(x, reason)
    names = getfield(1, x);
    text_lines = "  " + reason;
    for k = 2:size(x)
        label = msprintf("item %d", k);
        if k <= size(names, "*") then
            label = label + " (" + names(k) + ")";
        end
        text_lines($ + 1) = "  " + label + ": " + vdr_describe(getfield(k, x));
    end
endfunction
