// Every name the toolbox offers its users has a help page, and every page is of such a name or
// the getting-started page: the names are those of zrl_shipped_names (tests/toolbox/
// shipped_names.sce) for the toolbox folder zrl_toolbox, the pages the files
// help/en_US/<chapter>/<name>.xml under zrl_help_root, so that the chapter lists only what users
// call.
// Prints "help_coverage: N names, all with a page" or exits 1.

exec(get_absolute_file_path("coverage.sce") + "../toolbox/shipped_names.sce", -1);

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
zrl_extra = [];
for zrl_page = zrl_pages'
    if ~or(zrl_names == zrl_page) & zrl_page <> "zerlane_vandra" then
        zrl_extra = [zrl_extra; zrl_page];
    end
end
if zrl_missing <> [] | zrl_extra <> [] then
    if zrl_missing <> [] then
        mprintf("FAILED: no help page for %s\n", zrl_missing);
    end
    if zrl_extra <> [] then
        mprintf("FAILED: a page of a name users do not call: %s\n", zrl_extra);
    end
    exit(1);
end
mprintf("help_coverage: %d names, all with a page\n", size(zrl_names, "*"));
