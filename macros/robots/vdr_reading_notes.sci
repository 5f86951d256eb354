// Internal to vandralib. Where vandra reads a hand-built robot description x (one that it
// accepts) differently from how it looks, one line each: items 5 to 8 read whatever their field
// names; an empty or missing link item, which keeps the previous link's value; items that do not
// hold one parameter each, whose values fill the parameters one after the other; a joint type
// that is truncated; theta of a revolute joint and d of a prismatic one, which are not read;
// values of items 6, 7 and 8 beyond those read, or truncated; links beyond item 6's number.
function notes = vdr_reading_notes(x)
    notes = [];
    [robot_fields, read] = vdr_robot_fields();
    names = getfield(1, x);
    if size(names, "*") < read | or(names(min(size(names, "*"), 5:read)) <> robot_fields(5:read)) then
        notes($ + 1) = "items 5 to 8 are read as the links, their number, the convention " + ..
            "and the gravity, whatever their field names";
    end
    entries = x(5);
    link_fields = vdr_link_fields();
    layout = [1 1 1 1 1 1 1 1 3 9 1 1 1 2];  // elements of items 2 to 15 of vandra_link's links
    p = zeros(1, 26);
    for k = 1:size(entries)
        e = entries(k);
        if typeof(e) == "vlink" then
            p(1:25) = vdr_link_values(vdr_check_link("", e));
            continue
        end
        notes = [notes; vdr_link_item_notes(k, e, layout, link_fields)];
        [p, l] = vdr_decode_link("", e, p);
        if p(5) <> int(p(5)) then
            types = ["revolute", "prismatic"];
            notes($ + 1) = msprintf("link %d: joint type %s is read as %d (%s)", k, ..
                vdr_text(p(5)), l.joint, types(l.joint + 1));
        end
        if l.joint == 0 & l.theta <> 0 then
            notes($ + 1) = msprintf("link %d: theta = %s is not read: a revolute joint " + ..
                "turns by q%d + offset", k, vdr_text(l.theta), k);
        elseif l.joint == 1 & l.d <> 0 then
            notes($ + 1) = msprintf("link %d: d = %s is not read: a prismatic joint " + ..
                "slides by q%d + offset", k, vdr_text(l.d), k);
        end
    end
    labels = ["n", "dh", "gravity"];
    for item = 6:8
        value = x(item);
        read = ["the first is", "the first is", "the first 3 are"](item - 5);
        if size(value, "*") > 1 + 2 * (item == 8) then
            notes($ + 1) = msprintf("item %d (%s) holds %d values: only %s read", item, ..
                labels(item - 5), size(value, "*"), read);
        end
        if item < 8 & value(1) <> int(value(1)) then
            notes($ + 1) = msprintf("item %d (%s) = %s is read as %d", item, labels(item - 5), ..
                vdr_text(value(1)), int(value(1)));
        end
    end
    if int(x(6)(1)) < size(entries) then
        notes($ + 1) = msprintf("item 6 (n) = %d: only the first %d of the %d links are used", ..
            int(x(6)(1)), int(x(6)(1)), size(entries));
    end
endfunction
