// Every demo of the demo browser, run as demo_gui runs it, and every figure it draws exported as a
// PNG into ZRL_ARTIFACTS: each file must be a PNG of the figure's own size with a drawing in it
// (an empty or failed export is a 0-byte or a blank file). And what the figures show: in every
// plot whose legend names joints, each joint's curve stands apart from every other somewhere
// (no curve hides another), and joint k has one colour in every figure, each joint its own; the
// arm's scope shows each joint's planned move as a dashed line; the gimbal-lock figure says in
// words why the angles fold; the arm drawn at the start and end of a move has its tool at the
// ends of the tool's path, and the arm that VANDRA_ANIM shows moving in the PD demo is left at
// the last sampled angles. Runs in scilab-adv-cli under Xvfb with a Mesa OpenGL profile that
// Scilab's exporter can use. Ends with the result line "demo_figures: N passed, M failed"; that
// line and the failures also go to the session's result file (tests/session/results.sce).
// ZRL_TOOLBOX is the toolbox folder.

root = getenv("ZRL_TOOLBOX") + "/";
artifacts = getenv("ZRL_ARTIFACTS") + "/";
exec(root + "loader.sce", -1);
exec(root + "demos/zerlane_vandra.dem.gateway.sce", -1);

exec(get_absolute_file_path("export_figures.sce") + "png_size.sce", -1);   // png_size(file)
exec(get_absolute_file_path("export_figures.sce") + "../session/results.sce", -1);

// The curves of the axes `a` that its legend names "joint k", with those k, or [] and [].
function [curves, joints] = joint_curves(a)
    curves = [];
    joints = [];
    for child = a.children'
        if child.type == "Legend" & and(part(child.text, 1:6) == "joint ") then
            curves = child.links($:-1:1);   // a legend keeps its links last entry first
            joints = evstr(part(child.text, 7:8));
        end
    end
endfunction

// Problems with the planned move in the arm's scope f: in its plot of the joint angles, one dashed
// line per joint in that joint's colour, a move (not a constant) from where the joint starts to
// where it settles.
function problems = planned_move_problems(f)
    problems = [];
    angles = [];
    for a = f.children'
        if a.type == "Axes" then
            [curves, joints] = joint_curves(a);
            if size(joints, "*") == 6 then
                angles = a;
                joint_curve = curves;
            end
        end
    end
    if angles == [] then
        problems = "the scope has no plot of the six joint angles";
        return
    end
    dashed = [];
    for child = angles.children'
        if child.type == "Polyline" then
            if child.line_style == 2 then
                dashed = [dashed, child];
            end
        end
    end
    if size(dashed, "*") <> 6 then
        problems = msprintf("the scope shows %d dashed lines of the planned move, not one per joint", ..
            size(dashed, "*"));
        return
    end
    for k = 1:6
        q = joint_curve(k).data(:, 2);
        found = %f;
        for d = dashed
            plan = d.data(:, 2);
            if d.foreground == joint_curve(k).foreground & abs(plan(1) - q(1)) < 1e-9 & ..
                    abs(plan($) - q($)) < 1e-3 & abs(plan($) - plan(1)) > 0.1 then
                found = %t;
            end
        end
        if ~found then
            problems($ + 1) = msprintf("no dashed planned move of joint %d in its colour from its " + ..
                "start to where it settles", k);
        end
    end
endfunction

// Problems with the arms that the figure f draws (vandra_plot): where a plot holds an arm and the
// path of its tool (the polyline tagged "tool_path"), the arm's tool is on that path: at its
// start in the first such plot and at its end in the second where a demo shows the start and end
// of a move, at one of its points elsewhere; the arm of VANDRA_ANIM is left at the last joint
// angles that the demo sampled (arm_q).
function problems = arm_problems(f, demo)
    problems = [];
    plots = 0;
    start_and_end = or(demo == ["joint_torques", "urdf_arm"]) & ..
        strindex(f.figure_name, "start and end") <> [];
    for a = f.children($:-1:1)'
        if a.type <> "Axes" then
            continue
        end
        arm = [];
        path = [];
        for child = a.children'
            if child.type == "Compound" & child.tag == "vandra_arm" then
                arm = child;
            elseif child.type == "Polyline" & child.tag == "tool_path" then
                path = child;
            end
        end
        if arm == [] | path == [] then
            continue
        end
        plots = plots + 1;
        links = arm.children(arm.children.tag == "links");
        tip = links.data($, :);
        if start_and_end & plots <= 2 then
            ends = [path.data(1, :); path.data($, :)];
            if max(abs(tip - ends(plots, :))) > 1e-9 then
                problems($ + 1) = msprintf("the arm of plot %d is not at the %s of its tool''s path", ..
                    plots, ["start", "end"](plots));
            end
        elseif min(max(abs(path.data - ones(size(path.data, 1), 1) * tip), "c")) > 1e-9 then
            problems($ + 1) = msprintf("the arm of plot %d is not on its tool''s path", plots);
        end
    end
    if start_and_end & plots <> 2 then
        problems($ + 1) = msprintf("%d plots of the arm and its tool''s path, not 2", plots);
    end
    if or(demo == ["ik_path", "ik_line"]) & plots <> 1 then
        problems($ + 1) = msprintf("%d plots of the arm and its tool''s path, not 1", plots);
    end
    if f.figure_name == "VANDRA_ANIM: PUMA 560" then
        global arm_q_seen;
        if max(abs(f.user_data.q - arm_q_seen)) > 1e-3 then
            problems($ + 1) = "the arm of VANDRA_ANIM is not at the last sampled joint angles";
        end
    end
endfunction

// Problems with what the figure f of demo `demo` shows; colours(k, :) is joint k's colour in the
// figures seen so far (-1 where none was).
function [problems, colours] = figure_problems(f, demo, colours)
    problems = [];
    for a = f.children'
        if a.type <> "Axes" then
            continue
        end
        [curves, joints] = joint_curves(a);
        span = a.data_bounds(2, 2) - a.data_bounds(1, 2);
        for i = 1:size(curves, "*")
            rgb = f.color_map(curves(i).foreground, :);
            if colours(joints(i), 1) < 0 then
                colours(joints(i), :) = rgb;
            elseif or(colours(joints(i), :) <> rgb) then
                problems($ + 1) = msprintf("joint %d has another colour than in an earlier figure", joints(i));
            end
            for j = i + 1:size(curves, "*")
                gap = max(abs(curves(i).data(:, 2) - curves(j).data(:, 2)));
                if gap < 0.02 * span then
                    problems($ + 1) = msprintf("in ""%s"" the curves of joints %d and %d lie on each other", ..
                        strcat(a.title.text, " "), joints(i), joints(j));
                end
            end
        end
    end
    if demo == "arm_control" & f.figure_name <> "VANDRA_ANIM: PUMA 560" then
        problems = [problems; planned_move_problems(f)];
    end
    problems = [problems; arm_problems(f, demo)];
    if demo == "gimbal_lock" then
        texts = findobj(f, "type", "Text");
        said = "";
        for k = 1:size(texts, "*")
            said = said + " " + strcat(texts(k).text, " ");
        end
        if strindex(said, "same rotation") == [] | strindex(said, "180 - p") == [] then
            problems($ + 1) = "the gimbal-lock figure does not say why the angles fold past 90 deg";
        end
    end
endfunction

passed = 0;
failed = 0;
colours = -ones(6, 3);
// The figures each demo must draw, by their names (as the demo names them).
expected_figures = struct("joint_torques", ["joint torques of a six-axis arm", ..
    "at the start and end of its move"], "urdf_arm", ["joint torques of an arm read from a URDF", ..
    "at the start and end of its move"], "arm_control", ["six-axis arm under PD control", ..
    "VANDRA_ANIM: PUMA 560"]);
global arm_q_seen;
for k = 1:size(subdemolist, 1)
    close(winsid());
    exec(subdemolist(k, 2), -1);
    [folder, demo] = fileparts(subdemolist(k, 2));
    demo = strsubst(demo, ".dem", "");
    ids = winsid();
    if exists("arm_q") then
        if typeof(arm_q) == "st" then
            arm_q_seen = arm_q.values($, :);
        end
    end
    if isfield(expected_figures, demo) then
        names = "";
        for id = ids
            names = names + " | " + findobj("figure_id", id).figure_name;
        end
        for wanted = expected_figures(demo)
            if strindex(names, wanted) == [] then
                zrl_report(msprintf("FAILED  %s: no figure ""%s"" among%s", demo, wanted, names));
                failed = failed + 1;
            end
        end
    end
    if ids == [] then
        zrl_report(msprintf("FAILED  %s: no figure", demo));
        failed = failed + 1;
    end
    for id = ids
        f = findobj("figure_id", id);
        file = artifacts + demo + "_" + string(id) + ".png";
        xs2png(f, file);
        [x, ierr] = fileinfo(file);
        wh = png_size(file);
        problem = "";
        if ierr <> 0 | x(1) == 0 then
            problem = "empty file";
        elseif wh == [] then
            problem = "not a PNG";
        elseif or(wh <> f.axes_size) then
            problem = msprintf("%dx%d, the figure is %dx%d", wh(1), wh(2), f.axes_size(1), ..
                f.axes_size(2));
        elseif x(1) < 20000 then
            problem = msprintf("%d bytes: nothing drawn", x(1));
        end
        if problem == "" then
            [problems, colours] = figure_problems(f, demo, colours);
            if problems <> [] then
                problem = strcat(problems, "; ");
            end
        end
        if problem == "" then
            mprintf("ok      %s: %s, %dx%d, %d bytes\n", subdemolist(k, 1), file, wh(1), wh(2), x(1));
            passed = passed + 1;
        else
            zrl_report(msprintf("FAILED  %s: %s", subdemolist(k, 1), problem));
            failed = failed + 1;
        end
    end
end
// Each joint its own colour.
seen = colours(colours(:, 1) >= 0, :);
if size(seen, 1) < 6 | size(unique(seen, "r"), 1) <> size(seen, 1) then
    zrl_report(msprintf("FAILED  joint colours: not one colour per joint"));
    failed = failed + 1;
else
    passed = passed + 1;
end
// The arm demo leaves its samples in the workspace.
if exists("arm_q") & exists("arm_tau") then
    left = typeof(arm_q) == "st" & typeof(arm_tau) == "st";
else
    left = %f;
end
if left then
    mprintf("ok      the arm demo leaves arm_q and arm_tau in the workspace\n");
    passed = passed + 1;
else
    zrl_report(msprintf("FAILED  the arm demo leaves no arm_q, arm_tau"));
    failed = failed + 1;
end
zrl_report(msprintf("demo_figures: %d passed, %d failed", passed, failed));
