// rob = vandra_model(name [, dh])
// A well-known arm as a robot description for vandra, with published parameters (each model's
// sources are cited beside its numbers, in vdr_model_<name>.sci): "puma560", "stanford",
// "scara", "planar2". dh: "standard" (default) or "modified", or 0 or 1; both describe the
// same physical arm and give the same joint torques.
function rob = vandra_model(name, dh)
    models = ["puma560", "stanford", "scara", "planar2"];
    if ~exists("name", "local") then
        error("vandra_model: the model name is missing; the models are " + ..
            strcat(msprintf("""%s""\n", models'), ", "));
    end
    if ~exists("dh", "local") then
        dh = "standard";
    end
    if type(name) <> 10 | size(name, "*") <> 1 then
        error("vandra_model: the model name must be a single string; got " + vdr_describe(name));
    end
    if ~or(name == models) then
        error(msprintf("vandra_model: unknown model %s; the models are %s", sci2exp(name), ..
            strcat(msprintf("""%s""\n", models'), ", ")));
    end
    dh = vdr_code("vandra_model: dh (convention)", dh, ["standard", "modified"]);
    execstr("[links, gravity, title, maker, comment] = vdr_model_" + name + "();");
    if dh == 1 then
        links = vdr_modified(links);
    end
    // The published moments that no rigid body has are documented with each model's data.
    rob = vdr_assemble("vandra_model", links, dh, gravity, title, maker, comment, %t);
endfunction
