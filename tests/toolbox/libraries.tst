// <-- CLI SHELL MODE -->
// The loader defines every function library under macros/ (macros/ itself and each subfolder
// holding a library made by genlib) under the name genlib gave it, and the unloader clears them
// all. Works on a copy of the installed toolbox (ZRL_TOOLBOX) with a second library added.
copy = TMPDIR + "/with a second library/zerlane_vandra/";
mkdir(copy);
copyfile(getenv("ZRL_TOOLBOX"), copy);
folder = copy + "macros/second/";
mkdir(folder);
mputl(["function y = zrl_second_probe(x)"; "    y = 2 * x;"; "endfunction"], ..
    folder + "zrl_second_probe.sci");
genlib("zrl_secondlib", folder, %t);
clear zrl_secondlib zrl_second_probe;

exec(copy + "loader.sce", -1);
assert_checkequal(typeof(zrl_secondlib), "library");
assert_checkequal(zrl_second_probe(21), 42);
assert_checkequal(typeof(zrl_xcoslib), "library");
exec(copy + "unloader.sce", -1);
assert_checkequal(exists("zrl_secondlib") + exists("zrl_second_probe") + exists("zrl_xcoslib"), 0);
assert_checkerror("zrl_second_probe(1)", "Undefined variable: zrl_second_probe");
