// Internal to vandra_graphicslib. An animated GIF written frame by frame from single-image GIF
// files (what xs2gif writes), each frame keeping its own colour table:
//   g = vdr_gif("open", path, loop)        loop: %t to repeat for ever (else the GIF plays once)
//   g = vdr_gif("add", g, file, delay)     delay: the frame's time in 1/100 s
//   g = vdr_gif("close", g)
// g is a struct holding the open file and the count of frames written. Messages start with
// "vandra_animate: movie".
function g = vdr_gif(job, a, b, c)
    select job
    case "open" then
        [fd, err] = mopen(a, "wb");
        if err <> 0 then
            error(msprintf("vandra_animate: movie: cannot write %s", a));
        end
        g = struct("fd", fd, "path", a, "loop", b, "count", 0, "size", []);
    case "add" then
        g = vdr_gif_add(a, b, c);
    case "close" then
        mput(59, "uc", a.fd);  // trailer
        mclose(a.fd);
        g = a;
    end
endfunction

function g = vdr_gif_add(g, file, delay)
    [x, ierr] = fileinfo(file);
    if ierr <> 0 then
        error("vandra_animate: movie: the frame was not exported (" + file + ")");
    end
    fd = mopen(file, "rb");
    bytes = mget(x(1), "uc", fd);
    mclose(fd);
    image = vdr_gif_image(bytes, file);
    if g.count == 0 then
        // Header and screen descriptor of the first frame, without a global colour table; the
        // loop extension repeats the animation.
        mput([ascii("GIF89a"), image.screen(1:4), bitand(image.screen(5), 112), 0, 0], "uc", ..
            g.fd);
        if g.loop then
            mput([33 255 11 ascii("NETSCAPE2.0") 3 1 0 0 0], "uc", g.fd);
        end
        g.size = image.screen(1:4);
    elseif or(image.screen(1:4) <> g.size) then
        error("vandra_animate: movie: the figure changed its size during the animation");
    end
    delay = max(0, min(65535, round(delay)));
    // Graphic control: the frame replaces the previous one (disposal 1), its delay.
    mput([33 249 4 4 modulo(delay, 256) floor(delay / 256) 0 0], "uc", g.fd);
    mput(image.descriptor, "uc", g.fd);
    mput(image.table, "uc", g.fd);
    mput(image.data, "uc", g.fd);
    g.count = g.count + 1;
endfunction

// The first image of a GIF file's bytes: screen, the 7 bytes of its logical screen descriptor;
// descriptor, its image descriptor, flagged to carry table, its colour table (its own, or the
// file's global one); data, its compressed pixels up to and with their terminating block.
function image = vdr_gif_image(b, file)
    bad = "vandra_animate: movie: not a GIF image: " + file;
    if size(b, "*") < 13 | or(b(1:3) <> ascii("GIF")) then
        error(bad);
    end
    screen = b(7:13);
    at = 14;
    table = [];
    if bitand(screen(5), 128) <> 0 then
        bits = bitand(screen(5), 7);
        table = b(at:at + 3 * 2^(bits + 1) - 1);
        at = at + 3 * 2^(bits + 1);
    end
    while at <= size(b, "*")
        select b(at)
        case 33 then  // an extension: label, then sub-blocks
            at = vdr_gif_skip(b, at + 2);
        case 44 then  // the image
            descriptor = b(at:at + 9);
            at = at + 10;
            packed = descriptor(10);
            if bitand(packed, 128) <> 0 then
                bits = bitand(packed, 7);
                table = b(at:at + 3 * 2^(bits + 1) - 1);
                at = at + 3 * 2^(bits + 1);
            elseif table <> [] then
                bits = log2(size(table, "*") / 3) - 1;
                descriptor(10) = bitor(bitand(packed, 64), 128 + bits);
            else
                error(bad);
            end
            start = at;
            at = vdr_gif_skip(b, at + 1);  // the code size, then sub-blocks
            image = struct("screen", screen, "descriptor", descriptor, "table", table, ..
                "data", b(start:at - 1));
            return
        else
            error(bad);
        end
    end
    error(bad);
endfunction

// The position after the sub-blocks that start at `at` (each a length byte and its data, the
// last of length 0).
function at = vdr_gif_skip(b, at)
    n = size(b, "*");
    while at <= n & b(at) <> 0
        at = at + b(at) + 1;
    end
    at = at + 1;
endfunction
