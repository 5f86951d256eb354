// Internal to vandralib. A hand-built robot description x, read as vandra reads it, as
// vandra_robot would make it: the links that vandra uses, their number, the convention, the
// gravity, the base and tool (identity unless x has them), and items 2 to 4 where they are
// single strings. Refused with the messages of vdr_decode_robot, after prefix.
function rob = vdr_hand_robot(prefix, x)
    [links, dh, gravity] = vdr_decode_robot(prefix, x);
    [base, tool] = vdr_base_tool(prefix, x);
    texts = list("", "", "");
    for k = 1:3
        text = x(k + 1);
        if type(text) == 10 & size(text, "*") == 1 then
            texts(k) = text;
        end
    end
    links = vdr_share_names(links);
    rob = tlist(vdr_robot_fields(), texts(1), texts(2), texts(3), links, size(links), dh, ..
        gravity, base, tool);
endfunction
