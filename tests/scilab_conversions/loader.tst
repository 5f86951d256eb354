// The gateway entry and the generated loader, in a session where nothing is loaded yet.
build_dir = getenv("ZRL_BUILD_DIR");
loader = build_dir + "/loader.sce";
commands = ["zrl_c_zyz2tr"; "zrl_c_xyz2tr"; "zrl_c_rpy2tr"; "zrl_c_eul2tr"; "zrl_c_tr2zyz"; ..
    "zrl_c_tr2rpy"; "zrl_c_tr2eul"];
for name = commands'
    assert_checkequal(exists(name), 0);
end

// The entry registers the names it is asked for, compared exactly; other names register nothing
// and are no error.
ilib_verbose(0);
addinter(build_dir + "/lib/Zerlane.so", "Zerlane", ["zrl_c_tr2rpy"; "zrl_zyz2tr"; "ZRL_C_TR2EUL"; ..
    "zrl_c_tr2eulx"; "zrl_c_tr2"; ""]);
assert_checkequal(exists("zrl_c_tr2rpy"), 1);
assert_checkequal(zrl_c_tr2rpy(eye(4, 4)), [0 0 0]);
for name = ["zrl_zyz2tr", "ZRL_C_TR2EUL", "zrl_c_tr2eulx", "zrl_c_tr2", "zrl_c_tr2eul", "zrl_c_zyz2tr"]
    assert_checkequal(exists(name), 0);
end

// The loader works from any current directory, and again in the same session.
start_dir = pwd();
for dir = [TMPDIR, SCI]
    cd(dir);
    exec(loader, -1);
    for name = commands'
        assert_checkequal(typeof(evstr(name)), "fptr");
    end
    T = zrl_c_rpy2tr([0.1 0.2 0.3], "deg");
    assert_checkequal(size(T), [4, 4]);
    assert_checkequal(zrl_c_tr2rpy(T, "deg"), zrl_c_tr2rpy(T(1:3, 1:3), "deg"));
    for name = commands(1:4)'
        assert_checkequal(evstr(name + "([0 0 0])"), eye(4, 4));
    end
    for name = commands(5:7)'
        assert_checkequal(evstr(name + "(eye(4, 4))"), [0 0 0]);
    end
end
cd(start_dir);
// The loader leaves nothing of its own behind.
assert_checkequal(exists("zrl_root__") + exists("zrl_verbose__"), 0);
