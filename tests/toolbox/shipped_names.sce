// zrl_shipped_names(root): the names the toolbox in folder `root` offers its users: each command
// its gateways register and each function of its function libraries (the blocks' interface
// functions among them), as etc/zerlane_vandra.parts.sce and macros/ list them. Left out are the
// internal helpers, which users do not call: those of the robot functions (prefix vdr_), those
// of the conversion blocks (prefix zrl_block_), and the display overloads (%<type>_p), which the
// pages of the functions that make those types describe.

function names = zrl_shipped_names(root)
    exec(root + "etc/zerlane_vandra.parts.sce", -1);
    names = [];
    for gateway = zrl_gateways
        commands = gateway(3);
        names = [names; commands(part(commands, 1:4) <> "vdr_")];
    end
    for folder = zrl_library_folders(root)'
        name = zrl_library_name(folder);
        execstr(name + " = lib(folder);");
        functions = libraryinfo(name);
        functions = functions(:);
        internal = part(functions, 1:4) == "vdr_" | part(functions, 1:10) == "zrl_block_" | ..
            part(functions, 1) == "%";
        names = [names; functions(~internal)];
    end
endfunction
