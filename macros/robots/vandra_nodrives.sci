// rob = vandra_nodrives(rob)
// The robot without its drives: every link's motor inertia Jm, gear ratio G, viscous friction B
// and Coulomb friction Tc set to 0, leaving the rigid-body dynamics of the links alone. The
// robot may be made by the builders or hand-built; the result is made as by vandra_robot,
// every other value unchanged.
function rob = vandra_nodrives(rob)
    if ~exists("rob", "local") then
        error("vandra_nodrives: the robot is missing, as in " + ..
            "vandra_nodrives(vandra_model(""puma560""))");
    end
    rob = vdr_builder_robot("vandra_nodrives", rob);
    links = vdr_without_friction(rob.links, 2);
    for k = 1:size(links)
        links(k).Jm = 0;
        links(k).G = 0;
    end
    rob.links = links;
endfunction
