// The cost of one frame of the six-axis arm moved in place (what vandra_animate, vandra_teach and
// VANDRA_ANIM do per frame), in scilab-adv-cli under Xvfb with Mesa's software renderer, and its
// parts: the kinematics (vdr_arm_pose: one vandra_fkine call), the joints' geometry and shading
// (vdr_mesh_place), the property sets of the entities (vdr_arm_update, drawing held back) and
// the redraw of the figure that follows, at the default size of the arm's figure and at a
// large one. Run through bench/run.sh, or:
//   xvfb-run -a -s "-screen 0 1280x1024x24 +extension GLX" scilab-adv-cli -nb -quit -e \
//     "zrl_bench_build = '<build>'; exec('bench/bench_graphics.sce', -1);"
// with MESA_GL_VERSION_OVERRIDE=2.1 LIBGL_ALWAYS_SOFTWARE=1. Optional: zrl_bench_reps
// (repetitions, default 7; medians are reported). Ends with exit code 2 when a frame takes more
// than the target of 20 ms.

lines(0);
reps = 7;
if exists("zrl_bench_reps") then
    reps = max(1, zrl_bench_reps);
end
exec(zrl_bench_build + "/loader.sce", -1);

// Milliseconds per call of f(k), k = 1..n, by the wall clock over all n (clock() counts ms).
function ms = per_call(f, n)
    start = clock();
    for k = 1:n
        f(k);
    end
    ms = 1000 * etime(clock(), start) / n;
endfunction

function ms = median_per_call(f, n, reps)
    ts = zeros(reps, 1);
    for r = 1:reps
        ts(r) = per_call(f, n);
    end
    ms = median(ts);
endfunction

rob = vandra_model("puma560");
frames = 200;
// A motion of every joint, one pose per frame.
function q = pose_at(k)
    s = modulo(k, 100) / 100;
    q = [s, 0.4 + s, -1 - s, 2 * s, s, -s];
endfunction

mprintf("one frame of the six-axis arm moved in place (median of %d runs of %d frames)\n", reps, ..
    frames);
mprintf("%-12s %10s %10s %10s %10s %10s\n", "figure", "frame", "kinematics", "geometry", ..
    "sets", "redraw");
worst = 0;
for size_ = [760 640; 1200 1000]'
    close(winsid());
    h = vandra_plot(rob, pose_at(0));
    fig = gcf();
    fig.axes_size = size_';
    sleep(1000);
    m = vdr_arm_sized(vdr_arm_model("bench", rob), 1);
    o = h.user_data.options;
    p = vdr_arm_pose(m, pose_at(1));
    deff("frame(k)", "vdr_animate_frame(h, fig, m, pose_at(k), o)");
    deff("kinematics(k)", "p = vdr_arm_pose(m, pose_at(k))");
    deff("geometry(k)", "[X, Y, Z, N] = vdr_mesh_place(m.revolute_mesh, p.revolute)");
    deff("sets(k)", "vdr_arm_update(h, m, vdr_arm_pose(m, pose_at(k)), o)");
    per_call(frame, 20);   // warm up
    t_frame = median_per_call(frame, frames, reps);
    t_kinematics = median_per_call(kinematics, frames, reps);
    t_geometry = median_per_call(geometry, frames, reps);
    fig.immediate_drawing = "off";
    t_sets = median_per_call(sets, frames, reps) - t_kinematics;
    fig.immediate_drawing = "on";
    mprintf("%-12s %7.2f ms %7.3f ms %7.3f ms %7.2f ms %7.2f ms\n", ..
        msprintf("%dx%d", size_(1), size_(2)), t_frame, t_kinematics, t_geometry, ..
        t_sets - t_geometry, t_frame - t_sets - t_kinematics);
    worst = max(worst, t_frame);
end
mprintf("(sets: the property sets of the entities without their geometry; redraw: the figure\n" + ..
    "redrawn when drawing resumes, by Mesa''s software renderer under Xvfb)\n");
ok = worst <= 20;
status = ["MISSED", "met"](bool2s(ok) + 1);
mprintf("target %s: a frame in %.1f ms at most (20 ms, 50 frames per second)\n", status, worst);
if ~ok then
    exit(2);
end
