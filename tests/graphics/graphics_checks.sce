// Helpers of the graphics tests, run in scilab-adv-cli under Xvfb (run_graphics.sh): checks that
// print one line each ("ok ..." or "FAILED ...") and count, where an arm's points are (placed by
// hand from the bare arm's kinematics, base and tool), the figures' entities, and the
// export of a figure as a PNG artifact checked for its size and for a drawing in it. A script
// ends with graphics_result(name), which prints "graphics_<name>: N passed, M failed"; that line
// and the failures also go to the session's result file (tests/session/results.sce).
// ZRL_TOOLBOX is the toolbox folder, ZRL_ARTIFACTS the folder of the pictures, ZRL_SCRIPTS this
// one.

lines(0);
exec(getenv("ZRL_SCRIPTS") + "/../session/results.sce", -1);
exec(getenv("ZRL_TOOLBOX") + "/loader.sce", -1);
artifacts = getenv("ZRL_ARTIFACTS") + "/";
global graphics_counts;
graphics_counts = [0 0];

function passed = check(name, ok, detail)
    global graphics_counts;
    passed = ok;
    if ok then
        mprintf("ok      %s\n", name);
        graphics_counts(1) = graphics_counts(1) + 1;
    else
        zrl_report(msprintf("FAILED  %s: %s", name, detail));
        graphics_counts(2) = graphics_counts(2) + 1;
    end
endfunction

function passed = check_near(name, computed, expected, abstol)
    if or(size(computed) <> size(expected)) then
        passed = check(name, %f, msprintf("size %s, expected %s", sci2exp(size(computed)), ..
            sci2exp(size(expected))));
        return
    end
    difference = max([0; abs(computed(:) - expected(:))]);
    passed = check(name, difference <= abstol, msprintf("largest difference %.3g > %.3g", ..
        difference, abstol));
endfunction

// The message of a statement that must fail ("" if it did not), and a check of it.
function message = failure_of(statement)
    message = "";
    if execstr(statement, "errcatch") <> 0 then
        message = strcat(lasterror(), " ");
    end
endfunction

function passed = check_error(name, statement, expected)
    message = failure_of(statement);
    passed = check(name, message == expected, msprintf("got ""%s"", expected ""%s""", ..
        message, expected));
endfunction

// The frames 0 to n of robot at q and its tool frame tip, placed by hand from the bare arm (its
// base and tool taken out): the base, the base times the bare arm's link frames (frame n being
// the flange), and the flange times the tool.
function [F, tip] = frames_of(robot, q)
    bare = vandra_set(vandra_set(robot, "base", eye(4, 4)), "tool", eye(4, 4));
    F = robot.base * [eye(4, 4), vandra_fkine(bare, q, "all")];
    tip = F(:, $ - 3:$) * robot.tool;
endfunction

// The points the links join: the frames' origins, and the tool point where there is a tool.
function V = link_points(robot, q)
    [F, tip] = frames_of(robot, q);
    V = origins(F);
    if ~isequal(robot.tool, eye(4, 4)) then
        V = [V; tip(1:3, 4)'];
    end
endfunction

function o = origins(F)
    o = F(1:3, 4:4:$)';
endfunction

// The number of graphic entities under handle h (itself included).
function n = entity_count(h)
    n = 0;
    for k = 1:size(h, "*")
        n = n + 1 + entity_count(h(k).children);
    end
endfunction

// Every entity of every open figure.
function n = all_entities()
    n = 0;
    for id = winsid()
        n = n + entity_count(findobj("figure_id", id));
    end
endfunction

// The children of the arm's Compound h by tag.
function e = part_of(h, tag)
    c = h.children;
    e = c(c.tag == tag);
endfunction

exec(get_absolute_file_path("graphics_checks.sce") + "../demos/png_size.sce", -1);

// The share of a picture's pixels that are not white (by ImageMagick), or -1 without it.
function share = drawn_share(file)
    share = -1;
    [out, status] = unix_g("command -v identify");
    if status <> 0 then
        return
    end
    [out, status] = unix_g("convert " + file + " -fuzz 3% -fill white -opaque white " + ..
        "-fill black +opaque white -colorspace gray -format ""%[fx:1-mean]"" info:");
    if status == 0 & out <> [] then
        share = strtod(out(1));
    end
endfunction

// A picture of `size` pixels (width, height) in `file` with a drawing on at least `least` of
// its pixels: the check of an exported figure or screenshot.
function passed = check_picture(name, file, size_expected, least)
    wh = png_size(file);
    if wh == [] then
        passed = check(name, %f, file + " is missing or no PNG");
        return
    end
    if or(wh <> size_expected) then
        passed = check(name, %f, msprintf("%s is %dx%d, expected %dx%d", file, wh(1), wh(2), ..
            size_expected(1), size_expected(2)));
        return
    end
    share = drawn_share(file);
    if share < 0 then
        [x, ierr] = fileinfo(file);
        passed = check(name + " (size only: no ImageMagick)", x(1) > 5000, ..
            msprintf("%d bytes", x(1)));
        return
    end
    passed = check(name, share >= least, msprintf("%s: %.1f %% of the pixels drawn, at " + ..
        "least %.1f %% expected", file, 100 * share, 100 * least));
endfunction

// Exports figure f as artifacts/<name>.png and checks the picture.
function passed = export_figure(name, f, least)
    file = artifacts + name + ".png";
    vdr_export("test", f, file, "png");
    passed = check_picture("picture " + name, file, f.axes_size, least);
endfunction

function graphics_result(name)
    global graphics_counts;
    zrl_report(msprintf("graphics_%s: %d passed, %d failed", name, graphics_counts(1), ..
        graphics_counts(2)));
endfunction
