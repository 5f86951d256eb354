// Internal to vandralib. Checks every parameter of a link description made by vandra_link (a
// "vlink" typed list, possibly changed by hand since) and returns it with each parameter in its
// stored form, as vandra_set stores it. A link of the first toolbox versions, without joint
// limits, gets the field qlim with no limits. prefix starts every message ("vandra_robot: link
// 3: ").
function l = vdr_check_link(prefix, l)
    [fields, parameters, read] = vdr_link_fields();
    if typeof(l) <> "vlink" then
        error(prefix + "not a link description made by vandra_link; got " + vdr_describe(l));
    end
    names = getfield(1, l);
    if size(l) == read & and(names == fields(1:read)) then
        l = vdr_with_limits(l);
    elseif size(l) <> size(fields, "*") | or(names <> fields) then
        error(msprintf("%snot a link made by vandra_link: its fields are %s; those of " + ..
            "vandra_link are %s", prefix, strcat(names(2:$), ", "), strcat(fields(2:$), ", ")));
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
