// vandra_teach under Xvfb, driven by script: it returns at once with the window open; each
// slider, moved through its callback, moves the arm (read back from the handles) and the shown
// joint value and tool pose (against vandra_fkine and zrl_c_tr2rpy); the window's callback and
// user_data; a prismatic joint; the refusals; a screenshot of the window (kept as an artifact).

exec(get_absolute_file_path("teach.sce") + "graphics_checks.sce", -1);

// The numbers shown by the window f: joint values (as shown, in degrees or m) and the pose.
function [values, pose] = shown(f, n)
    values = zeros(1, n);
    for k = 1:n
        values(k) = strtod(findobj(f, "tag", msprintf("value_%d", k)).string);
    end
    names = ["x", "y", "z", "roll", "pitch", "yaw"];
    pose = zeros(1, 6);
    for k = 1:6
        pose(k) = strtod(findobj(f, "tag", "pose_" + names(k)).string);
    end
endfunction

function check_shown(label, f, robot, q, prismatic)
    [values, pose] = shown(f, size(q, "*"));
    expected = q * 180 / %pi;
    expected(prismatic) = q(prismatic);
    check_near(label + ": the joint values shown", values, expected, 0.005);
    [F, T] = frames_of(robot, q);
    check_near(label + ": the tool position shown", pose(1:3), T(1:3, 4)', 5e-5);
    check_near(label + ": the tool''s roll, pitch, yaw shown", pose(4:6), ..
        zrl_c_tr2rpy(T) * 180 / %pi, 0.005);
endfunction

global moves;
moves = list();
function record(q)
    global moves;
    moves($ + 1) = q;
endfunction

// The PUMA 560 on a base turned about z and raised, with a tool 0.1 m beyond its flange: the
// shown pose is the tool's in the world.
B = [0 -1 0 0.4; 1 0 0 -0.2; 0 0 1 0.3; 0 0 0 1];
Tt = [1 0 0 0; 0 0 -1 0; 0 1 0 0.1; 0 0 0 1];
rob = vandra_set(vandra_set(vandra_model("puma560"), "base", B), "tool", Tt);
q0 = [0.3 0.6 -1.2 0.5 0.8 0.2];
start = clock();
f = vandra_teach(rob, q0, callback=record);
check("it returns the window at once, open", typeof(f) == "handle" & is_handle_valid(f) & ..
    f.type == "Figure", typeof(f));
h = f.user_data.arm;
check_near("the window starts at q0", f.user_data.q, q0, 0);
check_near("the arm at q0", part_of(h, "links").data, link_points(rob, q0), 1e-12);
check_shown("at q0", f, rob, q0, %f(ones(1, 6)));
sliders = [];
for k = 1:6
    sliders = [sliders, findobj(f, "tag", msprintf("joint_%d", k))];
end
limits = [];
for k = 1:6
    limits = [limits, rob.links(k).qlim'];
end
check_near("a slider per joint across its published limits", ..
    [matrix(sliders.min, 1, -1); matrix(sliders.max, 1, -1)], limits, 0);
check_near("the sliders at q0", matrix(sliders.value, 1, -1), q0, 0);
entities = all_entities();

// Each slider moved by script, through its callback as a user's move runs it.
q = q0;
for k = 1:6
    q(k) = q(k) + 0.1 * k;
    sliders(k).value = q(k);
    execstr(sliders(k).callback);
    check_near(msprintf("slider %d moves the arm", k), part_of(h, "links").data, ..
        link_points(rob, q), 1e-12);
    check_near(msprintf("slider %d: the window''s joint vector", k), f.user_data.q, q, 0);
end
check_shown("after the moves", f, rob, q, %f(ones(1, 6)));
check("the callback got every move", size(moves) == 6 & isequal(moves(6), q), ..
    msprintf("%d calls", size(moves)));
check("the moves drew nothing new", all_entities() == entities, msprintf("%d entities, %d", ..
    all_entities(), entities));
check("the window''s title", f.figure_name == "Vandra teach: PUMA 560", f.figure_name);

// A screenshot of the window, as a user sees it.
sleep(500);
window = unix_g("xdotool search --name ""Vandra teach: PUMA 560"" | head -n 1");
file = artifacts + "teach_window.png";
[out, status] = unix_g("import -window " + window(1) + " " + file);
if status == 0 then
    check_picture("screenshot of the teach window", file, f.figure_size, 0.05);
else
    mprintf("skipped the screenshot (xdotool or ImageMagick''s import missing)\n");
end
export_figure("teach_arm", f, 0.02);

callback = sliders(1).callback;
delete(f);
check("a callback after the window is closed does nothing", execstr(callback, "errcatch") == 0, ..
    lasterror());

// A prismatic joint: its slider across a stroke from the link lengths, its value in m.
scara = vandra_model("scara");
f = vandra_teach(scara, [0.2 -0.4 0.1 0.5]);
s = findobj(f, "tag", "joint_3");
check("the slide''s slider over +-half the arm''s lengths", s.min == -1 & s.max == 1, ..
    sci2exp([s.min s.max]));
s.value = -0.3;
execstr(s.callback);
check_shown("scara after the slide moved", f, scara, [0.2 -0.4 -0.3 0.5], [%f %f %t %f]);
check_near("the slide moves the arm", part_of(f.user_data.arm, "links").data, ..
    link_points(scara, [0.2 -0.4 -0.3 0.5]), 0);
f2 = vandra_teach(scara);
check_near("q0 left out: the joints at 0", f2.user_data.q, zeros(1, 4), 0);
close(winsid());

// Joint limits: the sliders across them, q0 refused beyond them; one finite limit of a joint
// kept, the range stretched beyond it; a joint whose limits meet, locked.
limited = vandra_robot(list(vandra_link(a=1, qlim=[-1 2]), vandra_link(a=1, qlim=[0.5 1.5]), ..
    vandra_link(a=0.5, qlim=[-%inf 1]), vandra_link(a=0.5, qlim=[0.2 0.2])));
f = vandra_teach(limited);
s = [];
for k = 1:4
    s = [s, findobj(f, "tag", msprintf("joint_%d", k))];
end
check_near("sliders across the joint limits", [matrix(s.min, 1, -1); matrix(s.max, 1, -1)], ..
    [-1 0.5 -%pi 0.2; 2 1.5 1 0.2], 1e-9);
enabled = [s(1).enable, s(2).enable, s(3).enable, s(4).enable];
check("a joint whose limits meet is locked", and(enabled == ["on", "on", "on", "off"]), ..
    sci2exp(enabled));
check_near("q0 left out: 0, or the middle of a range without it", f.user_data.q, [0 1 0 0.2], 0);
// A script that sets a slider beyond its range: the joint held at the limit, as a hand would
// leave it, the slider with it.
s(2).value = 7;
execstr(s(2).callback);
s(1).value = -5;
execstr(s(1).callback);
check_near("a slider set beyond its range holds its joint at the limit", ..
    [f.user_data.q; matrix(s.value, 1, -1)], [-1 1.5 0 0.2; -1 1.5 0 0.2], 0);
close(f);
check_error("refused: q0 beyond a limit", "vandra_teach(limited, [0 2 0 0.2])", ..
    "vandra_teach: q0(2) = 2 is above joint 2''s upper limit 1.5");
check_error("refused: q0 below a limit", "vandra_teach(limited, [-1.5 1 0 0.2])", ..
    "vandra_teach: q0(1) = -1.5 is below joint 1''s lower limit -1");

// Refusals: a clear message, no window left.
figures = winsid();
cases = [
    "vandra_teach(rob, [1 2])", "vandra_teach: q0 must have 6 elements (one per joint of the robot), not 1x2"
    "vandra_teach(rob, [0 0 %nan 0 0 0])", "vandra_teach: q0(3) is Nan; every joint value must be finite"
    "vandra_teach(rob, q0, wait=1)", "vandra_teach: wait must be %t or %f; got 1"
    "vandra_teach(rob, q0, callback=""f"")", "vandra_teach: callback must be a function, called as callback(q); got ""f"""
    "vandra_teach(rob, q0, axes=1)", "vandra_teach: unknown argument axes; the arguments are robot, q0, wait, callback, frames, shadow, color, scale"
    "vandra_teach()", "vandra_teach: the robot is needed, as in vandra_teach(vandra_model(""puma560""))"
];
for k = 1:size(cases, 1)
    check_error("refused: " + cases(k, 1), cases(k, 1), cases(k, 2));
end
check("the refusals left no window", isequal(winsid(), figures), sci2exp(winsid()));

graphics_result("teach");
