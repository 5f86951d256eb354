// Internal to vandra_graphicslib. The options of vandra_animate checked: dt, the number of plays
// from loop, and the movie (a struct: kind "", "gif" or "png", and path; for PNG files the
// prefix of their names).
function [dt, plays, movie] = vdr_animate_options(dt, loop, movie)
    if type(dt) <> 1 | ~isreal(dt) | size(dt, "*") <> 1 then
        error("vandra_animate: dt must be a positive number of seconds; got " + vdr_describe(dt));
    elseif ~(dt > 0 & dt < %inf) then
        error("vandra_animate: dt must be a positive number of seconds; got " + sci2exp(dt));
    end
    if type(loop) == 4 & size(loop, "*") == 1 then
        plays = 1;
        if loop then
            plays = %inf;
        end
    elseif type(loop) == 1 & isreal(loop) & size(loop, "*") == 1 & loop >= 1 & ..
        loop == round(loop) & loop < %inf then
        plays = loop;
    else
        error("vandra_animate: loop must be %t, %f or a number of plays; got " + ..
            vdr_describe(loop));
    end
    if type(movie) <> 10 | size(movie, "*") <> 1 then
        error("vandra_animate: movie must be a file name ending in .gif or .png; got " + ..
            vdr_describe(movie));
    end
    path = movie;
    [folder, base, extension] = fileparts(path);
    select convstr(extension)
    case ".gif" then
        movie = struct("kind", "gif", "path", path);
    case ".png" then
        movie = struct("kind", "png", "path", path, "prefix", part(path, 1:length(path) - 4));
    else
        if path <> "" then
            error("vandra_animate: movie must be a file name ending in .gif or .png; got " + ..
                sci2exp(path));
        end
        movie = struct("kind", "", "path", "");
    end
endfunction
