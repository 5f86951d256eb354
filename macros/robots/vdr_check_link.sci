// Internal to vandralib. Checks every parameter of a link description made by vandra_link (a
// "vlink" typed list, possibly changed since) and returns it with each parameter in its stored
// form. prefix starts every message ("vandra_robot: link 3: ").
function l = vdr_check_link(prefix, l)
    [fields, parameters] = vdr_link_fields();
    if typeof(l) <> "vlink" | size(l) <> size(fields, "*") then
        error(prefix + "not a link description made by vandra_link; got " + vdr_describe(l));
    end
    if or(getfield(1, l) <> fields) then
        error(prefix + "a vlink typed list with other fields than those of vandra_link");
    end
    for name = parameters
        l(name) = vdr_parameter(prefix, name, l(name));
    end
    l.aux = vdr_reals(prefix + vdr_label("aux"), l.aux, [1 1], "a real number");
    // Only the joint coordinate plus the offset moves the joint: vandra never reads theta of a
    // revolute joint nor d of a prismatic one, so a value there would be lost without a word.
    if l.joint == 0 & l.theta <> 0 then
        error(prefix + "theta (joint angle) is the variable of a revolute joint and must be " + ..
            "0; give a constant angle as offset; got " + sci2exp(l.theta));
    end
    if l.joint == 1 & l.d <> 0 then
        error(prefix + "d (link offset) is the variable of a prismatic joint and must be 0; " + ..
            "give a constant length as offset; got " + sci2exp(l.d));
    end
endfunction
