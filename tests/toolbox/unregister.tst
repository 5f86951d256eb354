// <-- CLI SHELL MODE -->
// Unregister.so removes a command whatever way its gateway registered it (stack API or scilab_*
// API), also from functions that call it, and leaves other names alone. ZRL_PROBE_GATEWAY is a
// test gateway registering zrl_probe_stack and zrl_probe_c; ZRL_TOOLBOX the toolbox folder.
probe = getenv("ZRL_PROBE_GATEWAY");
unregister = getenv("ZRL_TOOLBOX") + "/lib/Unregister.so";
names = ["zrl_probe_stack"; "zrl_probe_c"];
ilib_verbose(0);

function v = both()
    v = [zrl_probe_stack(), zrl_probe_c()];
endfunction

function unload(unregister, names)
    addinter(unregister, "zrl_unregister", names);
    for entry = ["ZrlProbe", "zrl_unregister"]
        [linked, id] = c_link(entry);
        while linked
            ulink(id);
            [linked, id] = c_link(entry);
        end
    end
endfunction

for round = 1:2
    addinter(probe, "ZrlProbe", names);
    assert_checkequal(both(), [1 2]);
    unload(unregister, names);
    for name = names'
        assert_checkequal(exists(name), 0);
        assert_checkerror(name + "()", "Undefined variable: " + name);
    end
    assert_checkerror("both()", "Undefined variable: zrl_probe_stack");
end

// Names that are not compiled commands of a gateway are left as they are: a function and a
// variable of the user, and a name that means nothing.
function r = zrl_probe_macro()
    r = 3;
endfunction
zrl_probe_variable = 4;
unload(unregister, ["zrl_probe_macro"; "zrl_probe_variable"; "zrl_probe_nothing"]);
assert_checkequal(zrl_probe_macro(), 3);
assert_checkequal(zrl_probe_variable, 4);
assert_checkequal(exists("zrl_probe_nothing"), 0);

// A variable that hides a command keeps its value, and the command beneath it is gone.
addinter(probe, "ZrlProbe", names);
zrl_probe_c = 5;
unload(unregister, names);
assert_checkequal(zrl_probe_c, 5);
clear zrl_probe_c;
assert_checkerror("zrl_probe_c()", "Undefined variable: zrl_probe_c");
