// Internal to vandra_graphicslib. Exports figure f to `file` as a GIF or a PNG (kind "gif" or
// "png"). A figure shown a moment ago may not be ready to export yet (the export then fails or
// writes nothing): it is tried again for up to 10 s. Messages start with caller.
function vdr_export(caller, f, file, kind)
    for attempt = 1:100
        try
            if kind == "gif" then
                xs2gif(f, file);
            else
                xs2png(f, file);
            end
            [x, ierr] = fileinfo(file);
            if ierr == 0 & x(1) > 0 then
                return
            end
        catch
        end
        if ~is_handle_valid(f) then
            break
        end
        sleep(100);
    end
    error(msprintf("%s: movie: the figure could not be exported to %s", caller, file));
endfunction
