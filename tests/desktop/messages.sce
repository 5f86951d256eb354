// What loading says in Scilab's Java modes when part of the toolbox cannot be offered: a folder
// without its help jar loads its commands and says so in one line; a palette the browser refuses
// is reported in one plain line, without the browser's Java message. Runs in scilab-adv-cli with
// ZRL_TOOLBOX (the installed folder) and ZRL_RESULTS set; result line
// "desktop_session: N passed, M failed".

root = getenv("ZRL_TOOLBOX") + "/";
results_file = getenv("ZRL_RESULTS");
lines_out = [];
passed = 0;
failed = 0;

function [lines_out, passed, failed] = check(lines_out, passed, failed, name, ok, detail)
    if ok then
        lines_out($ + 1) = "ok      " + name;
        passed = passed + 1;
    else
        lines_out($ + 1) = "FAILED  " + name + ": " + detail;
        failed = failed + 1;
    end
    mputl(lines_out, results_file);
endfunction

// What the console recorded in `console`, without blank lines. (The loader runs at the top level
// of this script: run inside a function, the function libraries it defines would be local.)
function said = recorded(console)
    said = mgetl(console);
    said = said(stripblanks(said) <> "");
endfunction
console = TMPDIR + "/loader_output.txt";

// A copy of the toolbox without its help jar.
copy = TMPDIR + "/no help/zerlane_vandra/";
mkdir(copy);
copyfile(root, copy);
removedir(copy + "jar");
diary(console);
exec(copy + "loader.sce", -1);
diary(console, "close");
said = recorded(console);
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "without the help jar: one line saying so", size(said, "*") == 1 & ..
    strindex(said(1), "Zerlane and Vandra: the help pages are missing") == 1, strcat(said, " | "));
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "without the help jar: the commands are loaded", ..
    and(zrl_c_tr2eul(zrl_c_eul2tr([0 90 0], "deg"), "deg") == [0 90 0]), "");
exec(copy + "unloader.sce", -1);

// A palette browser that refuses the conversions' palette with a Java error (and takes the others).
funcprot(0);
function [status, message] = xcosPalAdd(pal, category)
    if pal.name == "Robot orientation conversions (Zerlane)" then
        error("xcosPalLoad: ''void org.scilab.modules.types.GetScilabVariableJNI.getScilabVariable(java.lang.String, int, int)''");
    end
    status = %t;
    message = "";
endfunction
deletefile(console);
diary(console);
exec(root + "loader.sce", -1);
diary(console, "close");
said = recorded(console);
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "a refused palette: one plain line", size(said, "*") == 1 & ..
    said(1) == "WARNING: Zerlane and Vandra: the Xcos palette Robot orientation conversions (Zerlane) could not be added to the palette browser.", ..
    strcat(said, " | "));
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "a refused palette: the commands and blocks are loaded", ..
    exists("vandra") == 1 & exists("ZRL_RPY2TR") == 1, "");
clear xcosPalAdd;
exec(root + "unloader.sce", -1);

// A palette browser that refuses every palette: one line for each.
function [status, message] = xcosPalAdd(pal, category)
    error("xcosPalLoad: ''void org.scilab.modules.types.GetScilabVariableJNI.getScilabVariable(java.lang.String, int, int)''");
endfunction
deletefile(console);
diary(console);
exec(root + "loader.sce", -1);
diary(console, "close");
said = recorded(console);
refused = "WARNING: Zerlane and Vandra: the Xcos palette " + ["Robot dynamics (Vandra)"; ..
    "Robot orientation conversions (Zerlane)"] + ..
    " could not be added to the palette browser.";
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "every palette refused: one plain line each", size(said, "*") == 2 & ..
    and(gsort(said, "g", "i") == refused), strcat(said, " | "));
clear xcosPalAdd;
exec(root + "unloader.sce", -1);

lines_out($ + 1) = msprintf("desktop_session: %d passed, %d failed", passed, failed);
mputl(lines_out, results_file);
