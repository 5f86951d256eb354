// Internal to vandralib. The names of a link description typed list: its type, then one field
// per item in the order in which vandra reads the items (a, alpha, d, theta, joint type, aux,
// joint offset, mass, centre of mass, inertia, motor inertia, gear ratio, viscous friction,
// Coulomb friction). parameters: the fields a user sets, that is all but the type and aux.
function [fields, parameters] = vdr_link_fields()
    fields = ["vlink", "a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", ..
        "Jm", "G", "B", "Tc"];
    parameters = fields(fields <> "vlink" & fields <> "aux");
endfunction
