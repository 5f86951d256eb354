// Runs every example (programlisting role="example") of one help page, in order, in one session
// with the toolbox loaded, each on its own as a reader would paste it (in a function of its own,
// so that one example's variables or a `clear` cannot reach the next). Set zrl_page (the page) and zrl_loader.
// Prints "help_examples <name>: N passed" at the end. An example that fails stops the run with
// exit 1, except that in scilab-cli an "Undefined variable" error, which is what drawing and other
// functions of Scilab's Java mode give there, or the toolbox's own refusal to draw there ("needs
// Scilab's graphics"), exits with 75: the runner then repeats the page in scilab-adv-cli, where a
// genuinely undefined name fails again. These lines also go to the result file of
// tests/session/run_scilab.sh.

function zrl_run_example(file)
    exec(file, -1);
endfunction

exec(get_absolute_file_path("run_examples.sce") + "../session/results.sce", -1);
exec(zrl_loader, -1);
[zrl_folder, zrl_name] = fileparts(zrl_page);
zrl_doc = xmlRead(zrl_page);
zrl_examples = xmlXPath(zrl_doc, "//db:programlisting[@role=''example'']", ..
    ["db", "http://docbook.org/ns/docbook"]);
zrl_count = size(zrl_examples, "*");
zrl_codes = list();
for zrl_k = 1:zrl_count
    zrl_codes(zrl_k) = zrl_examples(zrl_k).content;
end
xmlDelete(zrl_doc);
clear zrl_doc zrl_examples zrl_folder;

for zrl_k = 1:zrl_count
    zrl_file = TMPDIR + "/" + zrl_name + "_example_" + string(zrl_k) + ".sce";
    mputl(zrl_codes(zrl_k), zrl_file);
    try
        zrl_run_example(zrl_file);
    catch
        zrl_message = lasterror();
        if getscilabmode() == "NWNI" & (strindex(zrl_message(1), "Undefined variable:") == 1 | ..
            strindex(zrl_message(1), "needs Scilab''s graphics") <> []) then
            zrl_report(msprintf("%s, example %d: %s; it needs Scilab''s Java mode", zrl_name, ..
                zrl_k, zrl_message(1)));
            exit(75);
        end
        zrl_report(msprintf("FAILED %s, example %d: %s", zrl_name, zrl_k, strcat(zrl_message, " ")));
        exit(1);
    end
    if getscilabmode() <> "NWNI" & winsid() <> [] then
        close(winsid());
    end
end
zrl_report(msprintf("help_examples %s: %d passed", zrl_name, zrl_count));
