// Internal to vandralib. A link parameter's name with its meaning, for messages: "m (mass)".
function label = vdr_label(name)
    names = ["a", "alpha", "d", "theta", "joint", "aux", "offset", "m", "r", "I", "Jm", "G", ..
        "B", "Tc", "qlim"];
    meanings = ["link length", "link twist", "link offset", "joint angle", "joint type", ..
        "unused", "joint offset", "mass", "centre of mass", "inertia", "motor inertia", ..
        "gear ratio", "viscous friction", "Coulomb friction", "joint limits"];
    label = name + " (" + meanings(names == name) + ")";
endfunction
