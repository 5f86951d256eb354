// Build step, run by CMake in scilab-cli with zrl_macros_dir (the build's macros folder, holding
// copies of the interface functions and images/) and zrl_palette_file set: compiles the ZRL_*
// interface functions into the library zrl_xcoslib and, unless zrl_palette_file is "" (no
// simulator library to define blocks with), exports the Xcos palette of the seven blocks.
// Any failure is an error, so the build stops.

[zrl_ok__, zrl_names__, zrl_built__, zrl_failed__] = genlib("zrl_xcoslib", zrl_macros_dir, %t);
if ~zrl_ok__ | zrl_failed__ <> [] then
    error(msprintf("genlib failed in %s: %s", zrl_macros_dir, strcat(zrl_failed__, " ")));
end
zrl_xcoslib = lib(zrl_macros_dir);

// Defining a block needs the Xcos macros and the simulator library's block model, no display.
if zrl_palette_file <> "" then
    loadXcosLibs();
    zrl_blocks__ = ["ZRL_ZYZ2TR"; "ZRL_XYZ2TR"; "ZRL_RPY2TR"; "ZRL_EUL2TR"; ..
        "ZRL_T2ZYZ"; "ZRL_T2RPY"; "ZRL_T2EUL"];
    zrl_pal__ = xcosPal("Zerlane");
    for zrl_name__ = zrl_blocks__'
        execstr("zrl_block__ = " + zrl_name__ + "(""define"");");
        // The block's own style, so that the palette shows its label; the icon is shipped, since no
        // image can be drawn without a display.
        zrl_pal__ = xcosPalAddBlock(zrl_pal__, zrl_block__, ..
            zrl_macros_dir + "images/" + zrl_name__ + ".png", zrl_block__.graphics.style);
    end
    xcosPalExport(zrl_pal__, zrl_palette_file);
end
