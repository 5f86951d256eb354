// Every name the toolbox ships has a help page: each command its gateways register and each
// function of each of its function libraries (the blocks' interface functions among them), as
// etc/zerlane_vandra.parts.sce and macros/ of the toolbox folder zrl_toolbox list them; the
// pages are the files help/en_US/<chapter>/<name>.xml under zrl_help_root. Two kinds of name are
// not called by users and have no page of their own: the internal helpers of the robot functions
// (prefix vdr_, also the commands that only such functions call) and the display overloads
// (%<type>_p), which the pages of the functions that make those types describe.
// Prints "help_coverage: N names, all with a page" or exits 1.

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
        internal = part(functions, 1:4) == "vdr_" | part(functions, 1) == "%";
        names = [names; functions(~internal)];
    end
endfunction

function pages = zrl_page_names(help_root)
    pages = [];
    for chapter = findfiles(help_root)'
        found = findfiles(help_root + chapter, "*.xml");
        if isdir(help_root + chapter) & found <> [] then
            pages = [pages; strsubst(found, ".xml", "")];
        end
    end
endfunction

zrl_names = zrl_shipped_names(zrl_toolbox);
zrl_pages = zrl_page_names(zrl_help_root);
zrl_missing = [];
for zrl_name = zrl_names'
    if ~or(zrl_pages == zrl_name) then
        zrl_missing = [zrl_missing; zrl_name];
    end
end
if zrl_missing <> [] then
    mprintf("FAILED: no help page for %s\n", zrl_missing);
    exit(1);
end
mprintf("help_coverage: %d names, all with a page\n", size(zrl_names, "*"));
