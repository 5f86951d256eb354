// value = vandra_get(rob, k, name)   parameter `name` of link k of a robot description
// value = vandra_get(l, name)        parameter `name` of a link made by vandra_link
// name is one of a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B, Tc. The value is the one
// vandra uses: for a hand-built robot, an empty item reads as the previous link's value. joint
// reads as 0 (revolute) or 1 (prismatic), r as 1x3, I as 3x3, Tc as 1x2.
function value = vandra_get(x, k, name)
    rhs = argn(2);
    if typeof(x) == "vlink" then
        if rhs <> 2 then
            error("vandra_get: a link takes a parameter name alone, as in vandra_get(l, ""m"")");
        end
        vdr_parameter_name("vandra_get", k);
        value = x(k);
        return
    end
    if typeof(x) <> "robot" then
        error("vandra_get: a robot description or a link expected; got " + vdr_describe(x));
    end
    if rhs <> 3 then
        error("vandra_get: a robot takes a link number and a parameter name, as in " + ..
            "vandra_get(rob, 2, ""m"")");
    end
    links = vdr_decode_robot("vandra_get: ", x);
    vdr_link_number("vandra_get", k, size(links));
    vdr_parameter_name("vandra_get", name);
    value = links(k)(name);
endfunction
