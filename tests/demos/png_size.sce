// png_size(file): the width and height of a PNG file from its header (the signature, then the
// IHDR chunk), or [] if the file is missing or no PNG. Shared by the tests that export figures
// (tests/demos, tests/graphics).
function wh = png_size(file)
    wh = [];
    [x, ierr] = fileinfo(file);
    if ierr <> 0 then
        return
    end
    fd = mopen(file, "rb");
    bytes = mget(24, "uc", fd);
    mclose(fd);
    signature = [137 80 78 71 13 10 26 10];
    if size(bytes, "*") == 24 & and(bytes(1:8) == signature) then
        wh = [bytes(17:20) * [2^24; 2^16; 2^8; 1], bytes(21:24) * [2^24; 2^16; 2^8; 1]];
    end
endfunction
