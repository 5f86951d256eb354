// Internal to vandralib. The parameters of a robot description as a whole that vandra_get reads
// (readable) and vandra_set changes (settable); n and dh are only read: the number of links
// follows the links, and the convention is the one the links' numbers are written in.
function [readable, settable] = vdr_robot_parameters()
    settable = ["gravity", "base", "tool", "name", "manufacturer", "comment"];
    readable = ["n", "dh", settable];
endfunction
