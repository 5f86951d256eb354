// rob = vandra_model(name [, dh] [, friction=...])
// A well-known arm as a robot description for vandra, with published parameters (each model's
// sources are cited beside its numbers, in vdr_model_<name>.sci): "puma560", "stanford",
// "scara", "planar2". dh: "standard" (default) or "modified", or 0 or 1; both describe the
// same physical arm and give the same joint torques. friction: "all" (default, as published),
// "viscous" (without the Coulomb friction, whose jump at zero velocity stops ode's step control)
// or "none".
function rob = vandra_model(name, dh, friction)
    models = ["puma560", "stanford", "scara", "planar2"];
    listed = strcat(msprintf("""%s""\n", models'), ", ");
    if ~exists("name", "local") then
        error("vandra_model: the model name is missing; the models are " + listed);
    end
    if ~exists("dh", "local") then
        dh = "standard";
    end
    if ~exists("friction", "local") then
        friction = "all";
    end
    if type(name) <> 10 | size(name, "*") <> 1 then
        error("vandra_model: the model name must be a single string; got " + vdr_describe(name));
    end
    if ~or(name == models) then
        error(msprintf("vandra_model: unknown model %s; the models are %s", sci2exp(name), listed));
    end
    choices = ["all", "viscous", "none"];
    if type(friction) <> 10 | size(friction, "*") <> 1 | ~or(friction == choices) then
        error("vandra_model: friction must be ""all"", ""viscous"" or ""none""; got " + ..
            vdr_describe(friction));
    end
    if type(dh) == 10 & size(dh, "*") == 1 & or(dh == choices) then
        error(msprintf("vandra_model: dh (convention) must be ""standard"" or ""modified"" " + ..
            "(or 0 or 1); got %s: give the friction by name, as in " + ..
            "vandra_model(%s, friction=%s)", sci2exp(dh), sci2exp(name), sci2exp(dh)));
    end
    dh = vdr_code("vandra_model: dh (convention)", dh, ["standard", "modified"]);
    execstr("[links, gravity, title, maker, comment] = vdr_model_" + name + "();");
    if dh == 1 then
        links = vdr_modified(links);
    end
    links = vdr_without_friction(links, find(friction == choices) - 1);
    // The published moments that no rigid body has are documented with each model's data.
    rob = vdr_assemble("vandra_model", links, dh, gravity, title, maker, comment, eye(4, 4), ..
        eye(4, 4), %t);
endfunction
