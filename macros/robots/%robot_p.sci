// Display of a robot description (made by vandra_robot or vandra_model, or hand-built): a title
// line, the comment, one row per joint with its type, a, alpha, d, theta, offset and mass, and
// the drive parameters when there are any. The values are those vandra uses. A description
// that vandra refuses is shown item by item with the reason.
function %robot_p(rob)
    mprintf("%s\n", vdr_robot_lines(rob));
endfunction
