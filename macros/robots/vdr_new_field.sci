// Internal to vandralib. x.field = value for a field that the robot description or link x does
// not have, which Scilab hands to the overloads %<type of value>_i_robot and _i_vlink (the build
// writes one per type of value, each calling this). Only the fields that the builders make now
// and a description of the first toolbox versions lacks are added, checked: qlim to a link, base
// and tool to a robot (to a hand-built one too, since the natives read them by name). Any other
// field is refused, naming it and listing the fields there are; Scilab itself would say
// "Submatrix incorrectly defined.".
function x = vdr_new_field(field, value, x)
    names = getfield(1, x);
    if typeof(x) == "vlink" then
        [fields, parameters, read] = vdr_link_fields();
        old = size(x) == read & and(names == fields(1:read));
        if old then
            names = fields;
            if field == "qlim" then
                value = vdr_limits(vdr_label("qlim"), value);
                x = vdr_with_limits(x);
                x.qlim = value;
                return
            end
        end
        subject = "link description";
    else
        [fields, read] = vdr_robot_fields();
        missing = [];
        for frame = ["base", "tool"]
            if ~or(names == frame) then
                missing = [missing, frame];
            end
        end
        if type(field) == 10 & or(field == missing) then
            value = vdr_transform(field, value);
            if size(x) == read & and(names == fields(1:read)) then
                x(1) = fields;
                x(9) = eye(4, 4);
                x(10) = eye(4, 4);
                x(field) = value;
            else
                x(1) = [names, field];
                x(size(names, "*") + 1) = value;
            end
            return
        end
        names = [names, missing];
        subject = "robot description";
    end
    error(msprintf("%s: unknown field %s; the fields are %s", subject, vdr_describe(field), ..
        strcat(names(2:$), ", ")));
endfunction
