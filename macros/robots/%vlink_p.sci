// Display of a link made by vandra_link: its geometry, mass properties and drive on four lines,
// the joint variable shown as q. A link changed by hand into something vandra cannot read is
// shown item by item with the reason.
function %vlink_p(l)
    try
        l = vdr_check_link("", l);
        text_lines = vdr_link_lines(l, "");
    catch
        text_lines = vdr_raw_lines(l, "link description that vandra_link refuses: " + lasterror());
    end
    mprintf("%s\n", text_lines);
endfunction
