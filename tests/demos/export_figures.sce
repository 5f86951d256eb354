// Every demo of the demo browser, run as demo_gui runs it, and every figure it draws exported as a
// PNG into ZRL_ARTIFACTS: each file must be a PNG of the figure's own size with a drawing in it
// (an empty or failed export is a 0-byte or a blank file). Runs in scilab-adv-cli under Xvfb with
// a Mesa OpenGL profile that Scilab's exporter can use. Ends with the result line
// "demo_figures: N passed, M failed". ZRL_TOOLBOX is the toolbox folder.

root = getenv("ZRL_TOOLBOX") + "/";
artifacts = getenv("ZRL_ARTIFACTS") + "/";
exec(root + "loader.sce", -1);
exec(root + "demos/zerlane_vandra.dem.gateway.sce", -1);

// Width and height from the PNG header (signature, then the IHDR chunk), or [] if it is no PNG.
function wh = png_size(file)
    wh = [];
    fd = mopen(file, "rb");
    bytes = mget(24, "uc", fd);
    mclose(fd);
    signature = [137 80 78 71 13 10 26 10];
    if size(bytes, "*") == 24 & and(bytes(1:8) == signature) then
        wh = [bytes(17:20) * [2^24; 2^16; 2^8; 1], bytes(21:24) * [2^24; 2^16; 2^8; 1]];
    end
endfunction

passed = 0;
failed = 0;
for k = 1:size(subdemolist, 1)
    close(winsid());
    exec(subdemolist(k, 2), -1);
    [folder, demo] = fileparts(subdemolist(k, 2));
    demo = strsubst(demo, ".dem", "");
    ids = winsid();
    if ids == [] then
        mprintf("FAILED  %s: no figure\n", demo);
        failed = failed + 1;
    end
    for id = ids
        f = findobj("figure_id", id);
        file = artifacts + demo + "_" + string(id) + ".png";
        xs2png(f, file);
        [x, ierr] = fileinfo(file);
        wh = png_size(file);
        problem = "";
        if ierr <> 0 | x(1) == 0 then
            problem = "empty file";
        elseif wh == [] then
            problem = "not a PNG";
        elseif or(wh <> f.axes_size) then
            problem = msprintf("%dx%d, the figure is %dx%d", wh(1), wh(2), f.axes_size(1), ..
                f.axes_size(2));
        elseif x(1) < 20000 then
            problem = msprintf("%d bytes: nothing drawn", x(1));
        end
        if problem == "" then
            mprintf("ok      %s: %s, %dx%d, %d bytes\n", subdemolist(k, 1), file, wh(1), wh(2), x(1));
            passed = passed + 1;
        else
            mprintf("FAILED  %s: %s\n", subdemolist(k, 1), problem);
            failed = failed + 1;
        end
    end
end
mprintf("demo_figures: %d passed, %d failed\n", passed, failed);
