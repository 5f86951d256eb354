// Internal to vandralib. Warns once, for the first of the given parameters of a link that holds
// an angle beyond 2*pi, as an angle in degrees would: alpha, theta of a prismatic joint (its
// fixed angle), and the offset and joint limits of a revolute joint. prefix starts the warning
// ("vandra_robot: link 2: "). Returns whether it warned.
function warned = vdr_warn_angles(prefix, l, names)
    warned = %f;
    angles = ["alpha"];
    if l.joint == 0 then
        angles = [angles, "offset", "qlim"];
    else
        angles = [angles, "theta"];
    end
    for name = names
        if ~or(name == angles) then
            continue
        end
        values = l(name);
        if or(abs(values) > 2 * %pi & abs(values) < %inf) then
            warning(msprintf("%s%s = %s is beyond 2*pi: angles are in radians (%s degrees " + ..
                "is %s rad)", prefix, vdr_label(name), vdr_text(values), vdr_text(values), ..
                vdr_text(values * %pi / 180)));
            warned = %t;
            return
        end
    end
endfunction
