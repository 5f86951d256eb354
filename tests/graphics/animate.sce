// vandra_animate under Xvfb: the last frame is the last row; rows are dropped when drawing is
// slower than their time, never lagging, and a play takes its time; a GIF of one frame per drawn
// row, timed by dt, whose last frame is the figure at the last row, and numbered PNG files;
// loops; refusals that leave nothing drawn. The movies are kept as artifacts.

exec(get_absolute_file_path("animate.sce") + "graphics_checks.sce", -1);

// The frames of a GIF and their delays (1/100 s), by ImageMagick's identify, or [] without it.
function delays = gif_delays(file)
    delays = [];
    [out, status] = unix_g("identify -format ""%T\n"" " + file);
    if status == 0 then
        delays = strtod(out(out <> ""))';
    end
endfunction

rob = vandra_model("puma560");
t = linspace(0, 1, 26)';
Q = [t, 0.4 + t, -1 - t, 2 * t, t, -t];
rows = size(Q, 1);

// Real time: every row is due dt after the previous one.
close(winsid());
start = clock();
[h, shown] = vandra_animate(rob, Q, dt=0.04);
took = etime(clock(), start);
check_near("the last frame is the last row", part_of(h, "links").data, ..
    link_points(rob, Q($, :)), 0);
check("the rows drawn run from the first to the last", shown(1) == 1 & shown($) == rows & ..
    and(diff(shown) > 0), sci2exp(shown));
check("a play takes its time", took >= (rows - 1) * 0.04 - 0.005, msprintf("%.3f s", took));
f = gcf();
before = all_entities();
[h2, shown] = vandra_animate(rob, Q, dt=0.001);
check("played again in place", h2 == h & all_entities() == before, "");
check("rows are dropped rather than the animation falling behind", ..
    size(shown, "*") < rows & shown($) == rows & and(diff(shown) > 0), sci2exp(shown));
start = clock();
[h, shown] = vandra_animate(rob, Q(1:6, :), dt=0.05, loop=3);
took = etime(clock(), start);
check("loop=3 plays three times", took >= 3 * 5 * 0.05 - 0.005 & shown($) == 6, ..
    msprintf("%.3f s", took));

// An animated GIF: a frame per row drawn, each timed by dt, the last one the figure at the end.
movie = artifacts + "animate_puma560.gif";
deletefile(movie);
[h, shown] = vandra_animate(rob, Q, dt=0.04, movie=movie);
check("the movie draws every row", isequal(shown, 1:rows), sci2exp(shown));

[x, ierr] = fileinfo(movie);
check("the GIF is written", ierr == 0 & x(1) > 0, "");
delays = gif_delays(movie);
if delays <> [] then
    check("the GIF has one frame per drawn row", size(delays, "*") == size(shown, "*"), ..
        msprintf("%d frames for %d rows", size(delays, "*"), size(shown, "*")));
    check("each frame lasts dt", and(delays == 4), sci2exp(delays));
    vdr_export("test", gcf(), TMPDIR + "/final.gif", "gif");
    difference = unix_g(msprintf("compare -metric AE ''%s[%d]'' %s null: 2>&1", movie, ..
        size(delays, "*") - 1, TMPDIR + "/final.gif"));
    check("the GIF''s last frame is the figure at the last row", strtod(difference(1)) == 0, ..
        strcat(difference, " "));
    wh = strtod(tokens(unix_g("identify -format ""%w %h\n"" ''" + movie + "[0]''")));
    check("the GIF''s frames are the figure''s size", and(wh' == gcf().axes_size), sci2exp(wh));
end
// At 200 rows a second, every fourth row (50 frames a second), the last one always.
short = artifacts + "animate_fast.gif";
[h, shown] = vandra_animate(rob, Q, dt=0.005, movie=short);
check("a fast movie keeps 50 frames a second", isequal(shown, [1:4:rows, rows]), sci2exp(shown));
delays = gif_delays(short);
if delays <> [] then
    check("the fast movie: one frame per drawn row, 2/100 s each", ..
        size(delays, "*") == size(shown, "*") & and(delays(1:$ - 1) == [2 2 2 2 2 2 1]) , ..
        sci2exp(delays));
end

// Numbered PNG files.
prefix = artifacts + "animate_frame";
for k = 1:99
    deletefile(msprintf("%s_%04d.png", prefix, k));
end
[h, shown] = vandra_animate(rob, Q(1:5, :), dt=0.1, movie=prefix + ".png");
files = findfiles(artifacts, "animate_frame_*.png");
check("numbered PNG files, one per drawn row", size(files, "*") == 5 & ..
    isfile(prefix + "_0005.png"), sci2exp(files));
check_picture("picture of the last PNG frame", prefix + "_0005.png", gcf().axes_size, 0.02);

// Refusals: a clear message, nothing drawn.
close(winsid());
h = vandra_plot(rob, zeros(1, 6));
before = all_entities();
figures = winsid();
cases = [
    "vandra_animate(rob, Q(:, 1:5))", "vandra_animate: Q must have 6 columns (one per joint of the robot), not 5"
    "vandra_animate(rob, [])", "vandra_animate: Q must be a real matrix with one row per sample and 6 columns (one per joint); got []"
    "vandra_animate(rob, [Q(1:2, :); 0 0 %nan 0 0 0])", "vandra_animate: Q(3, 3) is Nan; every joint value must be finite"
    "vandra_animate(rob, Q, dt=0)", "vandra_animate: dt must be a positive number of seconds; got 0"
    "vandra_animate(rob, Q, loop=""yes"")", "vandra_animate: loop must be %t, %f or a number of plays; got ""yes"""
    "vandra_animate(rob, Q, loop=1.5)", "vandra_animate: loop must be %t, %f or a number of plays; got 1.5"
    "vandra_animate(rob, Q, movie=""arm.avi"")", "vandra_animate: movie must be a file name ending in .gif or .png; got ""arm.avi"""
    "vandra_animate(rob, Q, movie=""/no/such/folder/arm.gif"")", "vandra_animate: movie: cannot write /no/such/folder/arm.gif (is its folder there and writable?)"
    "vandra_animate(rob, Q, movie=""/no/such/folder/arm.png"")", "vandra_animate: movie: cannot write /no/such/folder/arm_0001.png (is its folder there and writable?)"
    "vandra_animate(rob, Q, speed=2)", "vandra_animate: unknown argument speed; the arguments are robot, Q, dt, loop, movie, frames, shadow, color, axes, scale"
];
for k = 1:size(cases, 1)
    check_error("refused: " + cases(k, 1), cases(k, 1), cases(k, 2));
end
check_error("refused before a figure opens", ..
    "vandra_animate(vandra_model(""scara""), Q(:, 1:4), movie=""/no/such/folder/arm.gif"")", ..
    "vandra_animate: movie: cannot write /no/such/folder/arm.gif (is its folder there and writable?)");
check("the refusals drew nothing", all_entities() == before & isequal(winsid(), figures), ..
    msprintf("%d entities, %d before", all_entities(), before));

graphics_result("animate");
