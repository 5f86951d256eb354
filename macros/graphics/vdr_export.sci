// Internal to vandra_graphicslib. Exports figure f to `file` as a PNG or a GIF (kind "png" or
// "gif"). A figure shown a moment ago may not be ready to export yet (the export then fails or
// writes nothing): it is tried again for up to 5 s. Messages start with caller.
function vdr_export(caller, f, file, kind)
    if kind == "gif" then
        vdr_gif_writer();
    end
    why = "it wrote nothing";
    for attempt = 1:50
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
            why = strcat(lasterror(), " ");
        end
        if ~is_handle_valid(f) then
            break
        end
        sleep(100);
    end
    error(msprintf("%s: movie: the figure could not be exported to %s (%s)", caller, file, why));
endfunction

// Scilab writes GIF files through Java's image writers. On Debian the library freehep-graphicsio
// registers a GIF writer of its own that cannot run there (a class of it is missing), and
// whenever Java lists it first, xs2gif fails ("Unable to create export file"): it is taken out
// of the list, so that Java's own writer does the work.
function vdr_gif_writer()
    try
        jimport javax.imageio.ImageIO;
        jimport javax.imageio.spi.IIORegistry;
        registry = IIORegistry.getDefaultInstance();
        writers = ImageIO.getImageWritersByFormatName("gif");
        while writers.hasNext()
            writer = writers.next();
            class = writer.getClass();
            name = class.getName();
            if part(name, 1:12) == "org.freehep." then
                provider = writer.getOriginatingProvider();
                registry.deregisterServiceProvider(provider);
            end
        end
    catch
        // Without Java's objects in Scilab, xs2gif is left as it is.
    end
endfunction
