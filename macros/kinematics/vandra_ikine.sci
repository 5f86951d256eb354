// [Q, ok, err] = vandra_ikine(robot, T, q0=..., mask=..., tol=..., maxiter=..., restarts=..., seed=...)
// The joints that put the robot's tool at each target pose of T (4 x 4N, in the world), found
// numerically (damped least squares within the joint limits, the defaults of vdr_ikine's library)
// from q0 (one row for all, or one per target) or, without it, from the middle of the limits for
// the first target and from each solution for the next. Q: N x Naxis, ok: N x 1 booleans (reached
// within tol), err: N x 1 the pose errors. See the help page vandra_ikine.
function [Q, ok, err] = vandra_ikine(robot, T, v3__, v4__, v5__, v6__, v7__, v8__)
    given__ = who("local");
    given__ = given__(exists(given__, "local") == 1);
    options__ = ["q0", "mask", "tol", "maxiter", "restarts", "seed"];
    vdr_named("vandra_ikine", given__, ["robot", "T", options__], ..
        "vandra_ikine(robot, T, q0=q, tol=1e-8)");
    if ~exists("robot", "local") | ~exists("T", "local") then
        error("vandra_ikine: the robot and the target poses are needed, as in " + ..
            "vandra_ikine(vandra_model(""puma560""), T)");
    end
    robot = vdr_read_robot("vandra_ikine: ", robot);
    vdr_pose_pages("vandra_ikine: argument 2 (T)", "T", T);
    // The options in vdr_ikine's order, [] for those not given (its defaults).
    values__ = list();
    for name__ = options__
        values__($ + 1) = [];
        if exists(name__, "local") then
            execstr("values__($) = " + name__ + ";");
        end
    end
    try
        [Q, ok, err] = vdr_ikine(robot, T, values__(:));
    catch
        vdr_ik_raise("vandra_ikine", "vdr_ikine");
    end
endfunction
