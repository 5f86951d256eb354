// Internal to vandralib. Reads a hand-built link description as vandra does: its items 2, 3, ...
// are real matrices whose elements, item by item in storage order, fill the parameter slots; an
// item of fewer than two elements takes one slot, and an empty one writes nothing there, so the
// slot keeps what the previous link left in p (the 26 slots carried from link to link, zeros
// before the first). Returns p updated and the link as a "vlink" typed list holding the values
// vandra uses (the joint type truncated as vandra truncates it), without joint limits. prefix
// starts the messages.
function [p, l] = vdr_decode_link(prefix, description, p)
    if and(type(description) <> [15 16]) then
        error(prefix + "not a link description (a list); got " + vdr_describe(description));
    end
    slot = 0;
    for item = 2:size(description)
        value = getfield(item, description);
        if type(value) <> 1 | ~isreal(value) | size(size(value), "*") <> 2 then
            error(msprintf("%sitem %d must be a real matrix; got %s", prefix, item, ..
                vdr_describe(value)));
        end
        taken = max(size(value, "*"), 1);
        if slot + taken > 26 then
            error(prefix + "fills more than 26 parameter slots");
        end
        if ~isempty(value) then
            p(slot + (1:size(value, "*"))) = value(:)';
        end
        slot = slot + taken;
    end
    fields = vdr_link_fields();
    l = tlist(fields, p(1), p(2), p(3), p(4), int(p(5)), p(6), p(7), p(8), p(9:11), ..
        matrix(p(12:20), 3, 3), p(21), p(22), p(23), p(24:25), [-%inf %inf]);
endfunction
