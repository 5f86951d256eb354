// Display of a robot description (made by vandra_robot or vandra_model, or hand-built): a title
// line, the base and tool when they are not the identity, the comment, one row per joint with
// its type, a, alpha, d, theta, offset, mass and joint limits, and the drive parameters when
// there are any. The values are those vandra reads, a hand edit checked and normalised as
// vandra_set stores it; for a hand-built description, notes say where vandra reads it
// differently from how it looks. A description that vandra refuses is shown item by item with
// the reason.
function %robot_p(rob)
    mprintf("%s\n", vdr_robot_lines(rob));
endfunction
