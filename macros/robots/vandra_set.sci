// rob = vandra_set(rob, k, name, value)   changes parameter `name` of link k of a robot
// l = vandra_set(l, name, value)          changes parameter `name` of a link
// The value takes the forms that vandra_link takes and is checked as there; the messages name
// the link. Only robots whose links were made by vandra_link (as vandra_robot makes them) can be
// changed: a hand-built robot is converted first with rob = vandra_robot(rob).
function x = vandra_set(x, k, name, value)
    rhs = argn(2);
    if typeof(x) == "vlink" then
        if rhs <> 3 then
            error("vandra_set: a link takes a parameter name and a value, as in " + ..
                "vandra_set(l, ""m"", 2)");
        end
        vdr_parameter_name("vandra_set", k);
        x(k) = name;
        x = vdr_check_link("vandra_set: ", x);
        return
    end
    if typeof(x) <> "robot" then
        error("vandra_set: a robot description or a link expected; got " + vdr_describe(x));
    end
    if rhs <> 4 then
        error("vandra_set: a robot takes a link number, a parameter name and a value, as in " + ..
            "vandra_set(rob, 2, ""m"", 3.2)");
    end
    links = vdr_decode_robot("vandra_set: ", x);
    vdr_link_number("vandra_set", k, size(links));
    vdr_parameter_name("vandra_set", name);
    for j = 1:size(links)
        if typeof(x(5)(j)) <> "vlink" then
            error(msprintf("vandra_set: link %d is a hand-built list; convert the robot first " + ..
                "with rob = vandra_robot(rob)", j));
        end
    end
    prefix = msprintf("vandra_set: link %d: ", k);
    l = x(5)(k);
    l(name) = value;
    l = vdr_check_link(prefix, l);
    if name == "I" then
        vdr_warn_moments(prefix, l.I);
    end
    x(5)(k) = l;
endfunction
