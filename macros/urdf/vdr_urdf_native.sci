// Internal to vandra_urdflib. Refuses the call of caller when the toolbox's URDF gateway was not
// loaded (the loader said so in one line): its library needs urdfdom's runtime, and the parts
// list of the toolbox names the Debian package that gives it.
function vdr_urdf_native(caller)
    if exists("vdr_urdf_read") & exists("vdr_urdf_write") then
        return
    end
    root = vdr_toolbox_root();
    exec(root + "etc/zerlane_vandra.parts.sce", -1);
    row = find(zrl_optional_gateways(:, 1) == "VandraUrdf");
    error(msprintf("%s: %s are unavailable: the toolbox''s library %s could not be loaded; " + ..
        "the Debian package %s gives what it needs", caller, zrl_optional_gateways(row, 2), ..
        "lib/VandraUrdf.so", zrl_optional_gateways(row, 3)));
endfunction
