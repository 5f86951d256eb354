// Internal to vandralib. The names of a link description typed list: its type, then one field
// per item in the order in which vandra reads the items (a, alpha, d, theta, joint type, aux,
// joint offset, mass, centre of mass, inertia, motor inertia, gear ratio, viscous friction,
// Coulomb friction), then the joint limits, which vandra does not read. parameters: the fields
// a user sets, that is all but the type and aux. read: the number of items that vandra reads
// (items 2 to 15); a link of the first toolbox versions has only those.
function [fields, parameters, read] = vdr_link_fields()
    fields = ["vlink", "a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", ..
        "Jm", "G", "B", "Tc", "qlim"];
    parameters = fields(fields <> "vlink" & fields <> "aux");
    read = 15;
endfunction
