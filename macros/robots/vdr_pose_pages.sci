// Internal to vandralib. Refuses a value T of poses given as a 4 x 4 x N hypermatrix (as Xcos's
// To workspace block stores a 4 x 4 port) where a 4 x 4N stack of poses side by side goes,
// saying how to make the stack: subject names the argument ("vandra_ikine: argument 2 (T)"),
// name is what the user called it. Other values are left to the caller's own checks.
function vdr_pose_pages(subject, name, T)
    dims = size(T);
    if type(T) == 1 & size(dims, "*") == 3 then
        if dims(1) == 4 & dims(2) == 4 then
            error(msprintf("%s must be a 4 x 4N stack of homogeneous transforms side by " + ..
                "side; got a 4 x 4 x %d hypermatrix: matrix(%s, 4, -1) makes that stack", ..
                subject, dims(3), name));
        end
    end
endfunction
