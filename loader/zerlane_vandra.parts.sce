// What the toolbox Zerlane and Vandra consists of, paths relative to its root, and how to find its
// pieces. Run inside etc/zerlane_vandra.start, which loads them, and etc/zerlane_vandra.quit, which
// unloads them, so that both always agree; everything it defines is local to the caller.

zrl_title = "Zerlane and Vandra";

// Per library holding Xcos blocks' computational functions: the library, linked by name (C
// calling convention), and those names.
zrl_blocks = list( ..
    list("lib/libZerlane.so", ["block_zyz2tr"; "block_xyz2tr"; "block_rpy2tr"; ..
        "block_eul2tr"; "block_t2zyz"; "block_t2rpy"; "block_t2eul"]), ..
    list("lib/libVandra.so", ["block_vandra_id"; "block_vandra_fd"; "block_vandra_traj"; ..
        "block_vandra_fkine"; "block_vandra_jacob"; "block_vandra_ikine"]));

// Per gateway: its library, its entry (also the module its commands are registered under) and the
// commands it registers.
zrl_gateways = list( ..
    list("lib/Zerlane.so", "Zerlane", ["zrl_c_zyz2tr"; "zrl_c_xyz2tr"; "zrl_c_rpy2tr"; ..
        "zrl_c_eul2tr"; "zrl_c_tr2zyz"; "zrl_c_tr2rpy"; "zrl_c_tr2eul"]), ..
    list("lib/Vandra.so", "Vandra", ["vandra"; "vandra_inertia"; "vandra_gravity"; ..
        "vandra_coriolis"; "vandra_friction"; "vandra_accel"; "vandra_fkine"; "vandra_jacobian"; ..
        "vandra_params"; "vandra_id_derivatives"; "vandra_fd_derivatives"; "vandra_regressor"; ..
        "vdr_dynparams"; "vandra_base_params"; "vdr_traj_quintic"; "vdr_traj_trapezoid"; ..
        "vdr_traj_via"; "vdr_traj_times"; "vdr_traj_sample"; "vdr_traj_cartesian"; "vdr_ikine"; ..
        "vandra_ikine_analytic"; "vandra_manipulability"]), ..
    list("lib/VandraUrdf.so", "VandraUrdf", ["vdr_urdf_read"; "vdr_urdf_write"]));

// Per gateway that the toolbox can do without (its library needs a package that an installed
// toolbox may lack): its entry, what it gives, and the Debian package that its library needs.
// When it cannot be loaded the rest of the toolbox loads, and one line says so.
zrl_optional_gateways = ["VandraUrdf", "URDF import and export", "liburdfdom-model3.0"];

// The folders that hold a function library made by genlib: macros/ and its direct subfolders.
function folders = zrl_library_folders(root)
    macros = root + "macros/";
    folders = [];
    if isfile(macros + "lib") then
        folders = macros;
    end
    if ~isdir(macros) then
        return
    end
    for sub = gsort(findfiles(macros), "g", "i")'
        if isdir(macros + sub) & isfile(macros + sub + "/lib") then
            folders = [folders; macros + sub + "/"];
        end
    end
endfunction

// The variable name of the library in `folder`, as genlib wrote it into the folder's lib file.
function name = zrl_library_name(folder)
    [s, e, m, name] = regexp(strcat(mgetl(folder + "lib"), " "), "/<scilablib\s+name=""([^""]+)""/");
endfunction

// The palette files (*.sod) of the library folders.
function files = zrl_palette_files(folders)
    files = [];
    for folder = folders'
        found = findfiles(folder, "*.sod");
        if found <> [] then
            files = [files; folder + found];
        end
    end
endfunction

// Removes the demo browser's entries of `title`, also those that add_demo numbered "title (n)".
function zrl_remove_demos(title)
    global demolist;
    if size(demolist, 2) == 2 then
        ours = demolist(:, 1) == title | part(demolist(:, 1), 1:length(title) + 2) == title + " (";
        demolist(ours, :) = [];
    end
endfunction
