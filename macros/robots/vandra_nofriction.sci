// rob = vandra_nofriction(rob [, what])
// The robot without friction, for forward dynamics that an integrator can follow: what is
// "coulomb" (default), which sets every link's Coulomb friction Tc to [0 0], or "all", which
// also sets the viscous friction B to 0. The robot may be made by the builders or hand-built;
// the result is made as by vandra_robot, every other value unchanged.
function rob = vandra_nofriction(rob, what)
    if ~exists("rob", "local") then
        error("vandra_nofriction: the robot is missing, as in " + ..
            "vandra_nofriction(vandra_model(""puma560""))");
    end
    if ~exists("what", "local") then
        what = "coulomb";
    end
    choices = ["coulomb", "all"];
    if type(what) <> 10 | size(what, "*") <> 1 | ~or(what == choices) then
        error("vandra_nofriction: what must be ""coulomb"" or ""all""; got " + vdr_describe(what));
    end
    rob = vdr_builder_robot("vandra_nofriction", rob);
    rob.links = vdr_without_friction(rob.links, find(what == choices));
endfunction
