// Internal to vandra_graphicslib. The file of frame k of a movie of numbered PNG files.
function file = vdr_movie_frame(movie, k)
    file = msprintf("%s_%04d.png", movie.prefix, k);
endfunction
