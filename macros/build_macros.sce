// Build step, run by CMake in scilab-cli with zrl_macros_dir (the build's macros folder, holding
// copies of the interface functions and images/), zrl_palette_dir and zrl_toolbox_loader set:
// compiles the interface functions of the Xcos blocks into the library zrl_xcoslib and, unless
// zrl_palette_dir is "" (no simulator library to define blocks with), exports the Xcos palettes
// into it, titled by what they hold with the codename beside it: "Robot orientation conversions
// (Zerlane)", the seven ZRL_* blocks, as Zerlane.sod, and "Robot dynamics (Vandra)", the dynamics
// blocks, the trajectory source and the arm's animation, as Vandra.sod. The dynamics blocks are
// defined with the toolbox of the build loaded (zrl_toolbox_loader), whose commands they call.
// Any failure is an error, so the build stops.

[zrl_ok__, zrl_names__, zrl_built__, zrl_failed__] = genlib("zrl_xcoslib", zrl_macros_dir, %t);
if ~zrl_ok__ | zrl_failed__ <> [] then
    error(msprintf("genlib failed in %s: %s", zrl_macros_dir, strcat(zrl_failed__, " ")));
end
zrl_xcoslib = lib(zrl_macros_dir);

// Defining a block needs the Xcos macros and the simulator library's block model, no display.
if zrl_palette_dir <> "" then
    exec(zrl_toolbox_loader, -1);
    loadXcosLibs();
    zrl_palettes__ = list( ..
        list("Zerlane", "Robot orientation conversions (Zerlane)", ["ZRL_ZYZ2TR"; "ZRL_XYZ2TR"; "ZRL_RPY2TR"; "ZRL_EUL2TR"; ..
            "ZRL_T2ZYZ"; "ZRL_T2RPY"; "ZRL_T2EUL"]), ..
        list("Vandra", "Robot dynamics (Vandra)", ["VANDRA_ID"; "VANDRA_FD"; "VANDRA_TRAJ"; ..
            "VANDRA_FKINE"; "VANDRA_JACOB"; "VANDRA_IKINE"; "VANDRA_ANIM"]));
    for zrl_palette__ = zrl_palettes__
        zrl_pal__ = xcosPal(zrl_palette__(2));
        for zrl_name__ = zrl_palette__(3)'
            execstr("zrl_block__ = " + zrl_name__ + "(""define"");");
            // The block's own style, so that the palette shows its label; the icon is shipped,
            // since no image can be drawn without a display.
            zrl_pal__ = xcosPalAddBlock(zrl_pal__, zrl_block__, ..
                zrl_macros_dir + "images/" + zrl_name__ + ".png", zrl_block__.graphics.style);
        end
        xcosPalExport(zrl_pal__, zrl_palette_dir + zrl_palette__(1) + ".sod");
    end
end
