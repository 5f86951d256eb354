// <-- CLI SHELL MODE -->
// Unloading removes every command and function of the toolbox: each name then gives a clean
// "Undefined variable" error, never a call into unloaded code (which would crash Scilab), and
// loading again works. Runs in a session that has loaded nothing; ZRL_TOOLBOX is the folder.
root = getenv("ZRL_TOOLBOX") + "/";
commands = ["zrl_c_zyz2tr"; "zrl_c_xyz2tr"; "zrl_c_rpy2tr"; "zrl_c_eul2tr"; "zrl_c_tr2zyz"; ..
    "zrl_c_tr2rpy"; "zrl_c_tr2eul"; "vandra"; "vandra_params"];
blocks = ["ZRL_ZYZ2TR"; "ZRL_XYZ2TR"; "ZRL_RPY2TR"; "ZRL_EUL2TR"; "ZRL_T2ZYZ"; "ZRL_T2RPY"; ..
    "ZRL_T2EUL"];
entries = ["Zerlane"; "Vandra"; "block_zyz2tr"; "block_vandra_id"; "block_vandra_fd"; ..
    "zrl_unregister"];
loadXcosLibs();

function check_loaded(commands, blocks)
    for name = commands'
        assert_checkequal(typeof(evstr(name)), "fptr");
    end
    assert_checkequal(zrl_c_tr2rpy(zrl_c_rpy2tr([0 90 0], "deg"), "deg"), [0 90 0]);
    link1 = list("link", 1, 0, 0, 0, 0, 0, 0, 2, [-0.5 0 0], zeros(3, 3), 0, 0, 0, [0 0]);
    rob = tlist(["robot", "name", "manuf", "comment", "links", "n", "dh", "gravity"], ..
        "pendulum", "", "", list(link1), 1, 0, [0 9.81 0]);
    assert_checkequal(vandra(rob, [0 0 0]), 9.81);
    assert_checkequal(typeof(zrl_xcoslib), "library");
    for name = blocks'
        execstr("b = " + name + "(""define"");");
        assert_checkequal(b.gui, name);
    end
endfunction

function check_unloaded(commands, blocks, entries)
    for name = [commands; blocks; "zrl_xcoslib"]'
        assert_checkequal(exists(name), 0);
    end
    for name = commands'
        assert_checkerror(name + "(eye(4, 4))", "Undefined variable: " + name);
    end
    for name = blocks'
        assert_checkerror(name + "(""define"")", "Undefined variable: " + name);
    end
    for entry = entries'
        assert_checkfalse(c_link(entry));
    end
endfunction

// Unloading what was never loaded does nothing.
exec(root + "unloader.sce", -1);
check_unloaded(commands, blocks, entries);

// Load, unload, load again; loading twice in a row leaves two copies linked, which one unload
// removes together.
for round = 1:3
    exec(root + "loader.sce", -1);
    if round == 2 then
        exec(root + "loader.sce", -1);
    end
    check_loaded(commands, blocks);
    exec(root + "unloader.sce", -1);
    check_unloaded(commands, blocks, entries);
    exec(root + "unloader.sce", -1);
    check_unloaded(commands, blocks, entries);
end

// Functions that call the commands fail cleanly once they are gone.
function T = user_function()
    T = zrl_c_rpy2tr([0 0 0]);
endfunction
exec(root + "loader.sce", -1);
assert_checkequal(user_function(), eye(4, 4));
exec(root + "unloader.sce", -1);
assert_checkerror("user_function()", "Undefined variable: zrl_c_rpy2tr");

// A variable of the user that has a command's name survives the unload, and nothing is behind it
// once it is cleared.
exec(root + "loader.sce", -1);
vandra = 5;
exec(root + "unloader.sce", -1);
assert_checkequal(vandra, 5);
clear vandra;
assert_checkerror("vandra(1, 2)", "Undefined variable: vandra");

// The loader and unloader leave nothing of their own behind.
exec(root + "loader.sce", -1);
exec(root + "unloader.sce", -1);
assert_checkequal(grep(who("local"), "/^zrl_/", "r"), []);
