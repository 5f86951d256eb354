// Internal to vandralib. The tables of a robot's display, each after an empty line: one row per
// joint with its type, a, alpha, d, theta, offset, mass and, when any joint has limits, qlim
// ("none" for a joint without); then, when any link has a drive, Jm, G, B, Tc+ and Tc- per
// joint.
function text_lines = vdr_joint_tables(links)
    n = size(links);
    geometry = ["joint", "type", "a", "alpha", "d", "theta", "offset", "mass", "qlim"];
    drives = ["joint", "Jm", "G", "B", "Tc+", "Tc-"];
    driven = %f;
    limited = %f;
    for k = 1:n
        l = links(k);
        limits = "none";
        if or(abs(l.qlim) < %inf) then
            limits = vdr_text(l.qlim);
            limited = %t;
        end
        geometry(k + 1, :) = [vdr_joint_cells(k, l), limits];
        drives(k + 1, :) = [string(k), vdr_numbers([l.Jm, l.G, l.B, l.Tc(1), l.Tc(2)])];
        driven = driven | or([l.Jm, l.G, l.B, l.Tc] <> 0);
    end
    if ~limited then
        geometry(:, $) = [];
    end
    text_lines = [""; vdr_columns(geometry)];
    if driven then
        text_lines = [text_lines; ""; vdr_columns(drives)];
    end
endfunction
