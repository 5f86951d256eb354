// Internal to vandralib. The names of a robot description made by vandra_robot: its type, the
// texts, then the items that vandra reads (links, their number, the convention, the gravity),
// then the base and tool transforms, which vandra does not read. read: the number of items up
// to the gravity; a robot of the first toolbox versions has only those.
function [fields, read] = vdr_robot_fields()
    fields = ["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity", ..
        "base", "tool"];
    read = 8;
endfunction
