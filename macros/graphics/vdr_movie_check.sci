// Internal to vandra_graphicslib. Refuses a movie of vandra_animate that cannot be written,
// before anything is drawn: its file (the first one of numbered PNG files) must open for
// writing.
function vdr_movie_check(movie)
    file = movie.path;
    if movie.kind == "png" then
        file = vdr_movie_frame(movie, 1);
    end
    existed = isfile(file);
    [fd, err] = mopen(file, "ab");
    if err <> 0 then
        error(msprintf("vandra_animate: movie: cannot write %s (is its folder there and " + ..
            "writable?)", file));
    end
    mclose(fd);
    if ~existed then
        deletefile(file);
    end
endfunction
