// Internal to vandralib. Checks one link parameter and returns it in the form stored in a link
// description: a real scalar, the joint type as 0 (revolute) or 1 (prismatic), r as 1x3, I as a
// symmetric positive semi-definite 3x3 tensor, Tc and qlim as 1x2. prefix starts every message
// ("vandra_robot: link 3: "); an error names the parameter and what was given.
function value = vdr_parameter(prefix, name, value)
    subject = prefix + vdr_label(name);
    vector3 = [1 3; 3 1];
    select name
    case "joint" then
        value = vdr_code(subject, value, ["revolute", "prismatic"]);
    case "r" then
        value = matrix(vdr_reals(subject, value, vector3, "3 real values"), 1, 3);
    case "I" then
        value = vdr_inertia(subject, value);
    case "Tc" then
        value = vdr_reals(subject, value, [1 1; 1 2; 2 1], ..
            "2 real values (at positive and at negative velocity) or one");
        if size(value, "*") == 1 then
            value = [value, 0 - value];  // 0 - 0 is +0
        end
        value = matrix(value, 1, 2);
        if value(1) < 0 | value(2) > 0 then
            error(subject + " must be 0 or more at positive velocity and 0 or less at " + ..
                "negative velocity; got " + sci2exp(value));
        end
    case "qlim" then
        value = vdr_limits(subject, value);
    else
        value = vdr_reals(subject, value, [1 1], "a real number");
        if or(name == ["m", "Jm", "B"]) & value < 0 then
            error(subject + " must be 0 or more; got " + sci2exp(value));
        end
    end
endfunction
