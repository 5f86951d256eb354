// <-- CLI SHELL MODE -->
// A toolbox whose URDF gateway cannot be loaded (here its library is gone, as when urdfdom's
// runtime is missing on the machine) loads all the rest and says so in one line; the URDF
// functions then refuse with the package to install, and the unloader removes everything. Works
// on a copy of the installed toolbox (ZRL_TOOLBOX).
copy = TMPDIR + "/without urdf/zerlane_vandra/";
mkdir(copy);
copyfile(getenv("ZRL_TOOLBOX"), copy);
deletefile(copy + "lib/libVandraUrdf.so");

console = TMPDIR + "/loading.txt";
diary(console);
exec(copy + "loader.sce", -1);
diary(0);
// The line, before the one that scilab-cli prints of the help pages.
said = mgetl(console);
assert_checkequal(said(1), "Zerlane and Vandra: URDF import and export are unavailable: " + ..
    "lib/VandraUrdf.so cannot be loaded (libVandraUrdf.so: cannot open shared object file: " + ..
    "No such file or directory); the Debian package liburdfdom-model3.0 gives what it needs.");
assert_checkequal(size(said, "*"), 2);
assert_checkequal(part(said(2), 1:33), "Zerlane and Vandra: help pages in");

// The rest works.
rob = vandra_model("puma560");
assert_checkequal(size(vandra(rob, zeros(1, 18))), [1 6]);
assert_checkequal(zrl_c_tr2rpy(zrl_c_rpy2tr([0 90 0], "deg"), "deg"), [0 90 0]);
assert_checkequal(vandra_payload(rob, 0), rob);
assert_checkequal(exists("vdr_urdf_read") + exists("vdr_urdf_write"), 0);
unavailable = "%s: URDF import and export are unavailable: the toolbox''s library " + ..
    "lib/VandraUrdf.so could not be loaded; the Debian package liburdfdom-model3.0 gives what it needs";
assert_checkerror("vandra_urdf(vandra_examples(""ur5.urdf""))", ..
    msprintf(unavailable, "vandra_urdf"));
assert_checkerror("vandra_urdf_write(rob, TMPDIR + ""/puma.urdf"")", ..
    msprintf(unavailable, "vandra_urdf_write"));

exec(copy + "unloader.sce", -1);
for name = ["vandra", "vandra_urdf", "vandra_urdflib", "vandralib", "vdr_urdf_read"]
    assert_checkequal(exists(name), 0);
end
