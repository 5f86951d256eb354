// value = vandra_get(rob, k, name)   parameter `name` of link k of a robot description
// value = vandra_get(rob, name)      parameter `name` of the robot as a whole
// value = vandra_get(l, name)        parameter `name` of a link made by vandra_link
// A link's parameters: a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc, qlim; a
// robot's: n, dh, gravity, base, tool, name, manufacturer, comment. The value is the one vandra
// uses, in the form vandra_set stores: a hand edit of a field is checked and normalised first,
// and for a hand-built robot an empty item reads as the previous link's value. joint reads as 0
// (revolute) or 1 (prismatic), r as 1x3, I as 3x3, Tc and qlim as 1x2, gravity as 1x3.
function value = vandra_get(x, k, name)
    rhs = argn(2);
    if typeof(x) == "vlink" then
        if rhs <> 2 then
            error("vandra_get: a link takes a parameter name alone, as in vandra_get(l, ""m"")");
        end
        vdr_parameter_name("vandra_get", k, "link", %f, "vandra_get(rob, ""%s"")");
        l = vdr_check_link("vandra_get: ", x);
        value = l(k);
        return
    end
    if type(x) <> 16 then
        error("vandra_get: the first argument must be a robot description such as " + ..
            "vandra_model(""puma560""), or a link; got " + vdr_describe(x));
    end
    if rhs == 2 then
        vdr_parameter_name("vandra_get", k, "robot", %f, "vandra_get(rob, 2, ""%s"")");
        rob = vdr_read_robot("vandra_get: ", x);
        value = rob(k);
        return
    end
    if rhs <> 3 then
        error("vandra_get: a robot takes a link number and a parameter name, as in " + ..
            "vandra_get(rob, 2, ""m""), or a robot parameter alone, as in vandra_get(rob, ""tool"")");
    end
    rob = vdr_read_robot("vandra_get: ", x);
    vdr_link_number("vandra_get", k, rob.n);
    vdr_parameter_name("vandra_get", name, "link", %f, "vandra_get(rob, ""%s"")");
    value = rob.links(k)(name);
endfunction
