// Internal to vandralib. The display of a robot description: a title line (name, manufacturer,
// number of joints, convention, gravity), the comment, a table with one row per joint (type, a,
// alpha, d, theta, offset, mass; the joint variable shown as q<k>) and, when any link has one,
// a table of the drives.
function text_lines = vdr_robot_lines(rob)
    try
        [links, dh, gravity] = vdr_decode_robot("", rob);
    catch
        text_lines = vdr_raw_lines(rob, "robot description that vandra refuses: " + lasterror());
        return
    end
    title = "robot";
    texts = list(rob(2), rob(3), rob(4));
    for k = 1:3
        if type(texts(k)) <> 10 | size(texts(k), "*") <> 1 then
            texts(k) = "";
        end
    end
    if texts(1) <> "" then
        title = title + " " + sci2exp(texts(1));
    end
    if texts(2) <> "" then
        title = title + " (" + texts(2) + ")";
    end
    n = size(links);
    joints = msprintf("%d joints", n);
    if n == 1 then
        joints = "1 joint";
    end
    conventions = ["standard", "modified"];
    text_lines = "  " + title + ": " + joints + ", " + conventions(dh + 1) + " DH, gravity " + ..
        vdr_text(gravity);
    if texts(3) <> "" then
        text_lines($ + 1) = "  " + texts(3);
    end
    if n == 0 then
        return
    end
    geometry = ["joint", "type", "a", "alpha", "d", "theta", "offset", "mass"];
    drives = ["joint", "Jm", "G", "B", "Tc+", "Tc-"];
    driven = %f;
    for k = 1:n
        l = links(k);
        geometry(k + 1, :) = vdr_joint_cells(k, l);
        drives(k + 1, :) = [string(k), vdr_numbers([l.Jm, l.G, l.B, l.Tc(1), l.Tc(2)])];
        driven = driven | or([l.Jm, l.G, l.B, l.Tc] <> 0);
    end
    text_lines = [text_lines; ""; vdr_columns(geometry)];
    if driven then
        text_lines = [text_lines; ""; vdr_columns(drives)];
    end
endfunction
