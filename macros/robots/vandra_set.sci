// rob = vandra_set(rob, k, name, value)   changes parameter `name` of link k of a robot
// rob = vandra_set(rob, name, value)      changes parameter `name` of the robot as a whole
// l = vandra_set(l, name, value)          changes parameter `name` of a link
// The value takes the forms that vandra_link (for a link) or vandra_robot (for the robot: its
// gravity, base, tool, name, manufacturer, comment) take and is checked as there; the messages
// name the link. The result is the description as the builders make it: hand edits of its
// other fields are checked and normalised too. Only robots made by the builders can be changed:
// a hand-built robot is converted first with rob = vandra_robot(rob).
function x = vandra_set(x, k, name, value)
    rhs = argn(2);
    if typeof(x) == "vlink" then
        if rhs <> 3 then
            error("vandra_set: a link takes a parameter name and a value, as in " + ..
                "vandra_set(l, ""m"", 2)");
        end
        vdr_parameter_name("vandra_set", k, "link", %t, "vandra_set(rob, ""%s"", value)");
        x = vdr_check_link("vandra_set: ", x);
        x(k) = name;
        x = vdr_changed_link("vandra_set: ", x, k);
        return
    end
    if type(x) <> 16 then
        error("vandra_set: the first argument must be a robot description such as " + ..
            "vandra_model(""puma560""), or a link; got " + vdr_describe(x));
    end
    if rhs == 3 then
        vdr_parameter_name("vandra_set", k, "robot", %t, "vandra_set(rob, 2, ""%s"", value)");
        x = vdr_changeable_robot(x);
        x(k) = name;
        x = vdr_read_robot("vandra_set: ", x);
        return
    end
    if rhs <> 4 then
        error("vandra_set: a robot takes a link number, a parameter name and a value, as in " + ..
            "vandra_set(rob, 2, ""m"", 3.2), or a robot parameter and a value, as in " + ..
            "vandra_set(rob, ""tool"", T)");
    end
    x = vdr_changeable_robot(x);
    vdr_link_number("vandra_set", k, x.n);
    vdr_parameter_name("vandra_set", name, "link", %t, "vandra_set(rob, ""%s"", value)");
    l = x.links(k);
    l(name) = value;
    x.links(k) = vdr_changed_link(msprintf("vandra_set: link %d: ", k), l, name);
endfunction
