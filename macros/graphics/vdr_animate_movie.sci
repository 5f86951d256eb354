// Internal to vandra_graphicslib. One play of vandra_animate into a movie: the rows at most 50
// per second of motion apart (the last one always), each drawn, exported and timed as it moves;
// a GIF repeats for ever when `repeat`. shown: the rows drawn (those until the window was
// closed, if it was).
function shown = vdr_animate_movie(h, f, m, Q, dt, o, movie, repeat)
    rows = size(Q, 1);
    step = max(1, round(0.02 / dt));
    shown = 1:step:rows;
    if shown($) <> rows then
        shown = [shown, rows];
    end
    times = round(100 * (shown - 1) * dt);  // in 1/100 s, rounded without drifting
    delays = [diff(times), round(100 * step * dt)];
    if movie.kind == "gif" then
        frame = TMPDIR + "/vandra_animate_frame.gif";
        g = vdr_gif("open", movie.path, repeat);
    end
    try
        for k = 1:size(shown, "*")
            if ~vdr_animate_frame(h, f, m, Q(shown(k), :), o) then
                shown = shown(1:k - 1);
                break
            end
            if movie.kind == "gif" then
                vdr_export("vandra_animate", f, frame, "gif");
                g = vdr_gif("add", g, frame, delays(k));
            else
                vdr_export("vandra_animate", f, vdr_movie_frame(movie, k), "png");
            end
        end
    catch
        message = lasterror();
        if movie.kind == "gif" then  // no truncated movie or stray frame left behind
            mclose(g.fd);
            deletefile(movie.path);
            deletefile(frame);
        end
        error(message);
    end
    if movie.kind == "gif" then
        vdr_gif("close", g);
        deletefile(frame);
    end
endfunction
