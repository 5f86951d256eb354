// Internal to vandralib. The base and tool transforms of a robot description, read by field
// name (the natives read them so): each one checked as vandra_robot checks it, eye(4, 4) when
// the description has no such field. prefix starts the messages.
function [base, tool] = vdr_base_tool(prefix, x)
    names = getfield(1, x);
    values = list(eye(4, 4), eye(4, 4));
    labels = ["base", "tool"];
    for k = 1:2
        item = find(names == labels(k));
        if item <> [] then
            if item(1) > size(x) then
                error(msprintf("%s%s (field %d) has no value", prefix, labels(k), item(1)));
            end
            values(k) = vdr_transform(prefix + labels(k), getfield(item(1), x));
        end
    end
    [base, tool] = (values(1), values(2));
endfunction
