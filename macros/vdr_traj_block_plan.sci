// Internal to zrl_xcoslib. The parameters of a VANDRA_TRAJ block from the values of its dialog:
// the motion plan of the profile ("quintic", "trapezoid" or "via") through the rows of points
// (start and end, or via points), starting at the time `start`, as a column (rpar), and its
// number of joints n. A quintic takes the duration; a trapezoid vmax, amax, perhaps jmax ([] for
// none) and a duration ([] for the shortest under the limits), all joints arriving together; via
// points vmax, amax and blend (1 for parabolic blends, 0 to stop at each point). problem is ""
// when the values are accepted, else the message that says why they are not (rpar is then []).
function [rpar, n, problem] = vdr_traj_block_plan(profile, points, start, duration, vmax, ..
        amax, jmax, blend)
    rpar = [];
    n = 0;
    problem = "";
    gui = "VANDRA_TRAJ";
    if type(points) <> 1 | ~isreal(points) | size(points, 2) < 1 then
        problem = gui + ": the points must be a real matrix, one row per joint vector";
        return
    end
    if type(start) <> 1 | size(start, "*") <> 1 | ~(abs(start) < %inf) then
        problem = msprintf("%s: the start time must be a finite number; got %s", gui, ..
            sci2exp(start));
        return
    end
    rows = size(points, 1);
    if or(profile == ["quintic", "trapezoid"]) & rows <> 2 then
        problem = msprintf("%s: a %s moves between 2 rows of points (start; end), not %d", ..
            gui, profile, rows);
        return
    end
    try
        select profile
        case "quintic" then
            if size(duration, "*") <> 1 | ~(duration > 0) then
                problem = msprintf("%s: a quintic needs its duration, a positive number of " + ..
                    "seconds; got %s", gui, sci2exp(duration));
                return
            end
            plan = vdr_traj_quintic(points, [0; duration], [], []);
        case "trapezoid" then
            plan = vdr_traj_trapezoid(points(1, :), points(2, :), vmax, amax, jmax, duration, 1);
        case "via" then
            if duration <> [] then
                problem = gui + ": a motion through via points lasts as long as its limits " + ..
                    "ask; the duration must be []";
                return
            end
            plan = vdr_traj_via(points, vmax, amax, bool2s(blend <> 0));
        else
            problem = msprintf("%s: the profile must be quintic, trapezoid or via; got %s", ..
                gui, profile);
            return
        end
    catch
        message = strcat(lasterror(), " ");
        at = strindex(message, ": ");
        if at <> [] then
            message = part(message, at(1) + 2:length(message));
        end
        problem = gui + ": " + message;
        return
    end
    // The motion from the start time on: every segment's times and the span in the header.
    plan(1:3, 2:$) = plan(1:3, 2:$) + start;
    plan(3:4, 1) = plan(3:4, 1) + start;
    rpar = plan(:);
    n = plan(1, 1);
endfunction
