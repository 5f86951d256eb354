// Internal to vandralib. Checks that name is one of the parameters of a link (kind "link") or
// of a robot as a whole (kind "robot"): those that vandra_get reads, or with settable those that
// vandra_set changes. A name of the other kind is told where it belongs, as in example, a
// format of the name ("vandra_get(rob, 2, ""%s"")" for a link parameter given without the link
// number).
function vdr_parameter_name(caller, name, kind, settable, example)
    [fields, link_names] = vdr_link_fields();
    [readable, changeable] = vdr_robot_parameters();
    robot_names = readable;
    if settable then
        robot_names = changeable;
    end
    if type(name) <> 10 | size(name, "*") <> 1 then
        error(caller + ": the parameter name must be a single string; got " + vdr_describe(name));
    end
    if name == "n" & settable then
        error(caller + ": n is not changed by itself: it is the number of links; give the " + ..
            "links to vandra_robot");
    end
    if name == "dh" & settable then
        error(caller + ": dh is not changed by itself: the links'' numbers are written in one " + ..
            "convention and describe another arm in the other; vandra_model(name, " + ..
            """modified"") gives a bundled arm in the modified convention");
    end
    example = msprintf(example, name);
    if kind == "link" then
        if or(name == robot_names) then
            error(msprintf("%s: %s is a parameter of the robot, not of a link, as in %s", ..
                caller, name, example));
        end
        if ~or(name == link_names) then
            error(msprintf("%s: unknown parameter %s; the parameters of a link are %s", ..
                caller, sci2exp(name), strcat(link_names, ", ")));
        end
        return
    end
    if or(name == link_names) then
        error(msprintf("%s: %s is a parameter of a link: give the link number, as in %s", ..
            caller, name, example));
    end
    if ~or(name == robot_names) then
        error(msprintf("%s: unknown parameter %s; the parameters of a robot are %s, and " + ..
            "those of a link %s", caller, sci2exp(name), strcat(robot_names, ", "), ..
            strcat(link_names, ", ")));
    end
endfunction
