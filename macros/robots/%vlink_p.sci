// Display of a link made by vandra_link: its geometry, mass properties and drive on four lines,
// the joint variable shown as q, and its joint limits when it has any. The values are those
// stored after the checks of vandra_set, so a hand edit shows as it is read (l.I = [1 2 3] as
// the 3x3 tensor); a link changed by hand into something vandra_link refuses is shown item by
// item with the reason.
function %vlink_p(l)
    try
        l = vdr_check_link("", l);
        text_lines = vdr_link_lines(l, "");
    catch
        text_lines = vdr_raw_lines(l, "link description that vandra_link refuses: " + lasterror());
    end
    mprintf("%s\n", text_lines);
endfunction
