// <-- CLI SHELL MODE -->
// The toolbox through ATOMS, offline, from a local archive (tools/atoms-archive.sh), in a Scilab
// home of its own. ZRL_ATOMS_PHASE "install": install into the user section, load, use, unload
// with the toolbox's unloader; "remove", in a new session: remove, after which ATOMS lists it no
// more and its folder is gone. ZRL_ATOMS_ARCHIVE is the archive.
atomsSetConfig("offLine", "True");   // no repository is asked, the archive is all there is
atomsSetConfig("autoloadAddAfterInstall", "False");
name = "zerlane_vandra";
select getenv("ZRL_ATOMS_PHASE")
case "install" then
    atomsInstall(getenv("ZRL_ATOMS_ARCHIVE"), "user");
    assert_checktrue(atomsIsInstalled(name));
    path = atomsGetInstalledPath(name);
    assert_checktrue(isfile(path + "/loader.sce"));
    // The entry ATOMS shows: a standard licence, and a description that names every command,
    // function and block users call.
    load("SCI/modules/atoms/macros/atoms_internals/lib");
    installed = atomsGetInstalled();
    details = atomsToolboxDetails(installed(installed(:, 1) == name, 1:2));
    assert_checkequal(details("License"), "BSD-3-Clause");
    exec(get_absolute_file_path("atoms.tst") + "shipped_names.sce", -1);
    description = strcat(details("Description"), " ");
    unnamed = [];
    for shipped = zrl_shipped_names(path + "/")'
        if grep(description, "/\b" + shipped + "\b/", "r") == [] then
            unnamed = [unnamed, shipped];
        end
    end
    assert_checkequal(unnamed, []);
    atomsLoad(name);
    assert_checktrue(atomsIsLoaded(name));
    assert_checkequal(zrl_c_tr2rpy(zrl_c_rpy2tr([0 90 0], "deg"), "deg"), [0 90 0]);
    [functions, macros] = libraryinfo("zrl_xcoslib");
    assert_checkequal(fullpath(macros), fullpath(path + "/macros"));
    exec(path + "/unloader.sce", -1);
    assert_checkerror("zrl_c_rpy2tr([0 0 0])", "Undefined variable: zrl_c_rpy2tr");
case "remove" then
    assert_checktrue(atomsIsInstalled(name));
    path = atomsGetInstalledPath(name);
    atomsRemove(name, "user");
    assert_checkfalse(atomsIsInstalled(name));
    assert_checkfalse(isdir(path));
else
    error("ZRL_ATOMS_PHASE must be install or remove");
end
mprintf("atoms %s: ok\n", getenv("ZRL_ATOMS_PHASE"));
