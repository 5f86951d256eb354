// Internal to vandralib. The display of a robot description: a title line (name, manufacturer,
// number of joints, convention, gravity), the base and tool when they are not the identity, the
// comment, a table with one row per joint (type, a, alpha, d, theta, offset, mass, and the
// joint limits when a joint has any; the joint variable shown as q<k>) and, when any link has
// one, a table of the drives. The values are those that vandra reads (vdr_read_robot); for a
// hand-built description, notes say where that differs from how it looks.
function text_lines = vdr_robot_lines(x)
    try
        [rob, builder] = vdr_read_robot("", x);
    catch
        text_lines = vdr_raw_lines(x, "robot description that vandra refuses: " + lasterror());
        return
    end
    title = "robot";
    if rob.name <> "" then
        title = title + " " + sci2exp(rob.name);
    end
    if rob.manufacturer <> "" then
        title = title + " (" + rob.manufacturer + ")";
    end
    n = rob.n;
    joints = msprintf("%d joints", n);
    if n == 1 then
        joints = "1 joint";
    end
    conventions = ["standard", "modified"];
    text_lines = "  " + title + ": " + joints + ", " + conventions(rob.dh + 1) + " DH, gravity " + ..
        vdr_text(rob.gravity);
    for frame = ["base", "tool"]
        if or(rob(frame) <> eye(4, 4)) then
            text_lines($ + 1) = "  " + frame + " " + vdr_text(rob(frame));
        end
    end
    if rob.comment <> "" then
        text_lines($ + 1) = "  " + rob.comment;
    end
    if n > 0 then
        text_lines = [text_lines; vdr_joint_tables(rob.links)];
    end
    if ~builder then
        notes = vdr_reading_notes(x);
        if notes <> [] then
            text_lines = [text_lines; ""; "  vandra reads this hand-built description " + ..
                "differently from how it looks:"; "    " + notes];
        end
    end
endfunction
