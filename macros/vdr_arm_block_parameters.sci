// Internal to zrl_xcoslib. The model parameters of the arm blocks from the values of their
// dialog (a list: the robot description; VANDRA_JACOB's frame, "base" or "tool"; VANDRA_IKINE's
// mask, tolerance, most steps, restarts and seed), in the layout of vandra_block_layout.h: rpar
// is vandra_params of the robot as the robot functions read it, its base and tool, and for
// VANDRA_IKINE its joint limits (the lower ones, then the upper ones), the mask, the tolerance and
// the seed; ipar is [frame] (0 world, 1 tool) for VANDRA_JACOB, [maxiter; restarts] for
// VANDRA_IKINE, empty for VANDRA_FKINE; naxis the number of links. The robot is checked as the
// dynamics blocks check theirs (vdr_block_parameters), the solver's options as vandra_ikine
// checks them, with its messages. problem is "" when the values are
// accepted, else the message that says why they are not (the other outputs are then empty).
function [rpar, ipar, naxis, problem] = vdr_arm_block_parameters(gui, values)
    rpar = [];
    ipar = [];
    naxis = 0;
    // A value that is no robot description at all (a model's name, a link) is said as the
    // robot functions say it, naming what was given. Then the robot's column as the dynamics
    // blocks take it, checked as theirs; then its base, tool and limits as the robot functions
    // read them.
    if type(values(1)) <> 16 | typeof(values(1)) == "vlink" then
        try
            vdr_read_robot("", values(1));
        catch
            problem = gui + ": the robot description is refused: " + ..
                stripblanks(strcat(lasterror(), " "), %t);
        end
        return
    end
    [p, unused, count, problem] = vdr_block_parameters(gui, values(1), [], []);
    if problem <> "" then
        return
    end
    try
        robot = vdr_read_robot("", values(1));
    catch
        problem = gui + ": the robot description is refused: " + ..
            stripblanks(strcat(lasterror(), " "), %t);
        return
    end
    placement = [robot.base(:); robot.tool(:)];
    select gui
    case "VANDRA_FKINE" then
        options = [];
    case "VANDRA_JACOB" then
        frame = values(2);
        if type(frame) <> 10 | size(frame, "*") <> 1 | and(frame <> ["base", "tool"]) then
            problem = gui + ": the frame must be ""base"" (the world) or ""tool""; got " + ..
                sci2exp(frame);
            return
        end
        options = [];
        ipar = bool2s(frame == "tool");
    else
        [mask, tol, maxiter, restarts, seed] = values(2:6);
        try
            vdr_ikine(robot, [], [], mask, tol, maxiter, restarts, seed);
        catch
            problem = strsubst(strcat(lasterror(), " "), "vdr_ikine: ", gui + ": ");
            return
        end
        limits = zeros(p(1), 2);
        for k = 1:p(1)
            limits(k, :) = robot.links(k).qlim;
        end
        options = [limits(:); mask(:); tol; seed];
        ipar = [maxiter; restarts];
    end
    naxis = p(1);
    rpar = [p; placement; options];
endfunction
