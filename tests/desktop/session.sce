// The installed toolbox in Scilab's Java modes (the desktop, or scilab-adv-cli), checked from
// inside Scilab: loaded twice from its folder, after the build tree, it adds its Xcos palettes
// with every block and its icon, titled by what they hold, and found by the palette browser's
// search by their words; its help chapter with every page, and its demos, once each and without
// a warning; unloaded,
// it leaves none of them and none of its names. Set in the environment: ZRL_TOOLBOX (the
// installed folder), ZRL_HELP_SOURCE (the help pages' source, help/en_US), ZRL_RESULTS (the file
// for the result lines), ZRL_BUILD_TREE (the build folder, loaded first; optional)
// and, in the desktop, ZRL_SIGNALS (a folder through which the test driver is told when a window
// is ready for its screenshot, and tells when it has taken it).
// Result lines: "ok ..." or "FAILED ...", then "desktop_session: N passed, M failed".

root = getenv("ZRL_TOOLBOX") + "/";
results_file = getenv("ZRL_RESULTS");
signals = getenv("ZRL_SIGNALS", "");
title = "Zerlane and Vandra";
blocks = ["ZRL_ZYZ2TR"; "ZRL_XYZ2TR"; "ZRL_RPY2TR"; "ZRL_EUL2TR"; "ZRL_T2ZYZ"; "ZRL_T2RPY"; ..
    "ZRL_T2EUL"];
commands = ["zrl_c_zyz2tr"; "zrl_c_xyz2tr"; "zrl_c_rpy2tr"; "zrl_c_eul2tr"; "zrl_c_tr2zyz"; ..
    "zrl_c_tr2rpy"; "zrl_c_tr2eul"; "vandra"; "vandra_params"];
dynamics_blocks = ["VANDRA_ID"; "VANDRA_FD"; "VANDRA_TRAJ"; "VANDRA_FKINE"; "VANDRA_JACOB"; ..
    "VANDRA_IKINE"; "VANDRA_ANIM"];
conversions_palette = "Robot orientation conversions (Zerlane)";
dynamics_palette = "Robot dynamics (Vandra)";
// The pages expected in the help jar: one per file help/en_US/<chapter>/<name>.xml.
help_source = getenv("ZRL_HELP_SOURCE") + "/";
pages = [];
for chapter = findfiles(help_source)'
    found = findfiles(help_source + chapter, "*.xml");
    if isdir(help_source + chapter) & found <> [] then
        pages = [pages, strsubst(found', ".xml", "")];
    end
end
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

// Tells the driver that a window is ready and waits (at most a minute) for its screenshot.
function screenshot(signals, name)
    if signals == "" then
        return
    end
    mputl("", signals + "/" + name + ".ready");
    for k = 1:120
        if isfile(signals + "/" + name + ".taken") then
            return
        end
        sleep(500);
    end
endfunction

// The commands of the palette manager's listeners that index help pages for the search.
function commands = search_listeners()
    jimport org.scilab.modules.xcos.palette.PaletteManager;
    jimport java.lang.reflect.Proxy;
    manager = PaletteManager.getInstance();
    field = jinvoke(manager.getClass(), "getDeclaredField", "pcs");
    jinvoke(field, "setAccessible", %t);
    support = jinvoke(field, "get", manager);
    listeners = support.getPropertyChangeListeners();
    commands = [];
    for k = 1:listeners.length
        listener = listeners(k);
        if Proxy.isProxyClass(listener.getClass()) then
            handler = Proxy.getInvocationHandler(listener);
            target = handler.getTarget();
            command = jinvoke(target, "getCommand");
            if strindex(command, "vdr_palette_search(") == 1 then
                commands = [commands; command];
            end
        end
    end
endfunction

// The blocks that the palette browser's search finds for `query`, best first, each once.
function names = search_results(query)
    jimport org.scilab.modules.xcos.palette.view.PaletteManagerView;
    view = PaletteManagerView.get();
    search = view.getSearchManager();
    field = jinvoke(search.getClass(), "getDeclaredField", "paletteSearcher");
    jinvoke(field, "setAccessible", %t);
    searcher = jinvoke(field, "get", search);
    search.search(query);   // indexes again where the palettes or folders changed
    found = searcher.search(query);
    names = [];
    for k = 0:found.size() - 1
        document = found.get(k);
        name = document.get("refname");
        if ~or(names == name) then
            names = [names; name];
        end
    end
endfunction

function rows = our_rows(table, title)
    rows = [];
    if size(table, 2) == 2 then
        rows = find(table(:, 2) == title | table(:, 1) == title);
    end
endfunction

// Loading the build tree first (ZRL_BUILD_TREE, when set), then this folder twice, from another
// directory, with the console output recorded: this folder's copy replaces the other.
cd(TMPDIR);
console = TMPDIR + "/loader_output.txt";
diary(console);
build_tree = getenv("ZRL_BUILD_TREE", "");
if build_tree <> "" then
    exec(build_tree + "/loader.sce", -1);
end
exec(root + "loader.sce", -1);
exec(root + "loader.sce", -1);
diary(console, "close");
said = mgetl(console);
said = said(stripblanks(said) <> "");
[lines_out, passed, failed] = check(lines_out, passed, failed, "loading prints nothing", ..
    said == [], strcat(said, " | "));

[lines_out, passed, failed] = check(lines_out, passed, failed, "commands work", ..
    and(zrl_c_tr2rpy(zrl_c_rpy2tr([0 90 0], "deg"), "deg") == [0 90 0]), "");

// The palette as the palette browser holds it.
clear pal;
// (xcosPalGet gives pal = [] for a name the browser does not hold.)
got = execstr("xcosPalGet(conversions_palette);", "errcatch") == 0 & typeof(pal) == "palette";
[lines_out, passed, failed] = check(lines_out, passed, failed, "the palette " + ..
    conversions_palette + " was added", got, lasterror());
if got then
    [lines_out, passed, failed] = check(lines_out, passed, failed, "the palette holds the blocks", ..
        and(pal.blockNames(:) == blocks), strcat(pal.blockNames, " "));
    icons = pal.icons(:);
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "each block has its icon, from the toolbox folder", ..
        and(isfile(icons)) & and(icons == root + "images/png/" + blocks + ".png"), ..
        strcat(icons, " "));
end

// The palette of the dynamics blocks, likewise.
clear pal;
got = execstr("xcosPalGet(dynamics_palette);", "errcatch") == 0 & typeof(pal) == "palette";
[lines_out, passed, failed] = check(lines_out, passed, failed, "the palette " + ..
    dynamics_palette + " was added", got, lasterror());
if got then
    icons = pal.icons(:);
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the dynamics palette holds the dynamics blocks, the trajectory source and the arm''s " + ..
        "animation, with their icons", ..
        and(pal.blockNames(:) == dynamics_blocks) & and(isfile(icons)) & ..
        and(icons == root + "images/png/" + dynamics_blocks + ".png"), ..
        strcat(pal.blockNames, " ") + " " + strcat(icons, " "));
end

// The help chapter, once, from this folder, holding every page.
global %helps;
ours = our_rows(%helps, title);
[lines_out, passed, failed] = check(lines_out, passed, failed, "one help chapter " + title, ..
    size(ours, "*") == 1, string(size(ours, "*")) + " chapters");
if size(ours, "*") == 1 then
    jar = %helps(ours, 1) + "/scilab_en_US_help.jar";
    [lines_out, passed, failed] = check(lines_out, passed, failed, "its jar is the toolbox''s", ..
        isfile(jar) & fullpath(%helps(ours, 1)) == fullpath(root + "jar"), %helps(ours, 1));
    jimport java.util.jar.JarFile;
    archive = JarFile.new(jar);
    missing = [];
    for page = pages
        entry = archive.getEntry("scilab_en_US_help/" + page + ".html");   // [] when absent
        if typeof(entry) <> "_EObj" then
            missing = [missing, page];
        end
    end
    archive.close();
    jremove archive JarFile;
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the chapter holds all " + string(size(pages, "*")) + " pages", ..
        missing == [] & pages <> [], "missing: " + sci2exp(missing));
end

// The demos, once, from this folder, each file there.
global demolist;
ours = our_rows(demolist, title);
[lines_out, passed, failed] = check(lines_out, passed, failed, "the demos are registered once", ..
    size(ours, "*") == 1, string(size(ours, "*")) + " entries");
if size(ours, "*") == 1 then
    exec(demolist(ours, 2), -1);
    demo_files = findfiles(root + "demos/", "*.dem.sce");
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "every demo of the folder, from this folder", ..
        size(subdemolist, 1) == size(demo_files, "*") & and(isfile(subdemolist(:, 2))) & ..
        and(part(subdemolist(:, 2), 1:length(root) + 6) == root + "demos/"), ..
        strcat(subdemolist(:, 2), " "));
end

// The demo diagram as the build saved it simulates as the diagram its script builds, which the
// tests compare with Scilab's ode (tests/xcos/simulate_dynamics.sce).
loadXcosLibs();
loadScicos();
diagram = root + "demos/arm_control.zcos";
same = %f;
detail = "no " + diagram;
if isfile(diagram) then
    figures = winsid();
    importXcosDiagram(diagram);
    scicos_simulate(scs_m, list(), "nw");
    from_file = arm_q.values;
    exec(root + "demos/arm_control_diagram.sce", -1);
    scs_m = zrl_arm_control_diagram();
    scicos_simulate(scs_m, list(), "nw");
    same = isequal(from_file, arm_q.values) & size(from_file, 1) == 400;
    for id = setdiff(winsid(), figures)   // the arm's figures (VANDRA_ANIM), in the desktop
        close(id);
    end
    detail = msprintf("%d samples from the file, %d from the script", size(from_file, 1), ..
        size(arm_q.values, 1));
end
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "the saved demo diagram simulates as the scripted one", same, detail);
// Likewise the diagram of the tool on a circle (tests/xcos/simulate_kinematics.sce checks it).
diagram = root + "demos/circle.zcos";
same = %f;
detail = "no " + diagram;
if isfile(diagram) then
    importXcosDiagram(diagram);
    scicos_simulate(scs_m, list(), "nw");
    from_file = circle_q.values;
    exec(root + "demos/circle_diagram.sce", -1);   // and the other diagram's helpers
    scs_m = zrl_circle_diagram();
    scicos_simulate(scs_m, list(), "nw");
    same = isequal(from_file, circle_q.values) & size(from_file, 1) == 200;
    detail = msprintf("%d samples from the file, %d from the script", size(from_file, 1), ..
        size(circle_q.values, 1));
end
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "the saved circle diagram simulates as the scripted one", same, detail);

// In the desktop: the windows a user sees, for the driver's screenshots.
if getscilabmode() == "STD" & signals <> "" then
    xcos();
    screenshot(signals, "palette");
    // The palette browser's search finds the blocks by the words of their help pages. (The
    // listener that does it for every new palette browser runs once the interpreter is free,
    // after this script: the test does its work here itself.)
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "palette browsers index the blocks'' help pages, once", ..
        search_listeners() == "vdr_palette_search(""" + root + "jar/"");", ..
        strcat(search_listeners(), " "));
    vdr_palette_search(root + "jar/");
    by_robot = search_results("robot");
    by_inverse = search_results("inverse dynamics");
    by_forward = search_results("forward dynamics");
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the search finds every block by robot", ..
        and(members([blocks; dynamics_blocks], by_robot) > 0), strcat(by_robot, " "));
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the search finds VANDRA_ID first by inverse dynamics, VANDRA_FD by forward dynamics", ..
        by_inverse <> [] & by_forward <> [] & by_inverse(1) == "VANDRA_ID" & ..
        by_forward(1) == "VANDRA_FD", strcat(by_inverse, " ") + " / " + strcat(by_forward, " "));
    screenshot(signals, "search");
    help("zerlane_vandra");
    screenshot(signals, "help");
    help("vandra_gravity");
    screenshot(signals, "help_errors");
    help("vandra_ikine");
    screenshot(signals, "help_ikine");
    // The demo of the arm under control: its diagram opens in Xcos, the arm is seen moving in the
    // figure of VANDRA_ANIM, and its scope shows the simulated joint angles and torques.
    before = winsid();
    demo_error = execstr("exec(root + ""demos/arm_control.dem.sce"", -1);", "errcatch");
    scopes = setdiff(winsid(), before);
    names = [];
    for id = scopes
        f = get_figure_handle(id);
        names = [names, f.figure_name];
    end
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the arm demo simulates its diagram and shows its scope", demo_error == 0 & ..
        or(names == "Zerlane and Vandra: six-axis arm under PD control"), ..
        strcat(lasterror(), " ") + " " + strcat(names, ", "));
    at_end = %f;
    for id = scopes
        f = get_figure_handle(id);
        if f.figure_name == "VANDRA_ANIM: PUMA 560" & size(f.user_data.q, "*") == 6 then
            at_end = max(abs(f.user_data.q - arm_q.values($, :))) < 1e-3 & ..
                f.user_data.draws >= 100;
        end
    end
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "the arm demo shows the arm moving (VANDRA_ANIM), left at its last pose", at_end, ..
        strcat(names, ", "));
    screenshot(signals, "demo");
end

// Unloading removes all of it.
exec(root + "unloader.sce", -1);
clear pal;
[lines_out, passed, failed] = check(lines_out, passed, failed, "unloaded: no palette", ..
    execstr("xcosPalGet(conversions_palette);", "errcatch") <> 0 | typeof(pal) <> "palette", "");
clear pal;
[lines_out, passed, failed] = check(lines_out, passed, failed, "unloaded: no dynamics palette", ..
    execstr("xcosPalGet(dynamics_palette);", "errcatch") <> 0 | typeof(pal) <> "palette", "");
if getscilabmode() == "STD" & signals <> "" then
    [lines_out, passed, failed] = check(lines_out, passed, failed, ..
        "unloaded: palette browsers opened later no longer index the help pages", ..
        search_listeners() == [], strcat(search_listeners(), " "));
end
[lines_out, passed, failed] = check(lines_out, passed, failed, "unloaded: no help chapter", ..
    our_rows(%helps, title) == [], "");
[lines_out, passed, failed] = check(lines_out, passed, failed, "unloaded: no demos", ..
    our_rows(demolist, title) == [], "");
gone = %t;
for name = [commands; blocks; dynamics_blocks]'
    gone = gone & exists(name) == 0 & execstr(name + "(1)", "errcatch") <> 0;
    gone = gone & lasterror() == "Undefined variable: " + name;
end
[lines_out, passed, failed] = check(lines_out, passed, failed, ..
    "unloaded: every name is undefined", gone, "");
exec(root + "loader.sce", -1);
[lines_out, passed, failed] = check(lines_out, passed, failed, "loading again works", ..
    and(vandra(tlist(["robot", "n", "m", "c", "links", "n", "dh", "g"], "", "", "", ..
    list(list("l", 1, 0, 0, 0, 0, 0, 0, 2, [-0.5 0 0], zeros(3, 3), 0, 0, 0, [0 0])), 1, 0, ..
    [0 9.81 0]), [0 0 0]) == 9.81), "");

lines_out($ + 1) = msprintf("desktop_session: %d passed, %d failed", passed, failed);
mputl(lines_out, results_file);
