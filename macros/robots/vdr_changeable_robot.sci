// Internal to vandralib. The robot description x that vandra_set changes, read and checked:
// one made by the builders. A hand-built one is refused, since its empty items take values
// from other links: vandra_robot converts it first.
function rob = vdr_changeable_robot(x)
    [rob, builder] = vdr_read_robot("vandra_set: ", x);
    if builder then
        return
    end
    entries = x(5);
    for j = 1:size(entries)
        if typeof(entries(j)) <> "vlink" then
            error(msprintf("vandra_set: link %d is a hand-built list; convert the robot first " + ..
                "with rob = vandra_robot(rob)", j));
        end
    end
    error("vandra_set: the robot description has other fields than those of vandra_robot (" + ..
        strcat(getfield(1, x)(2:$), ", ") + "); convert it first with rob = vandra_robot(rob)");
endfunction
