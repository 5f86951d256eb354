// Internal to zrl_xcoslib. The model parameters of VANDRA_ANIM from the values of its dialog: the
// robot description, read by vdr_read_robot (the robot functions' reading) and checked as
// vandra_plot checks it, and the refresh period (a positive number of seconds). rpar is the
// period followed by the robot as read, coded by var2vec; naxis the number of joints; robot the
// robot as read. problem is "" when the values are accepted, else the message that says why
// they are not (the other outputs are then empty or 0).
function [rpar, naxis, problem, robot] = vdr_anim_parameters(robot, period)
    rpar = [];
    naxis = 0;
    problem = "";
    try
        robot = vdr_read_robot("", robot);
    catch
        problem = "VANDRA_ANIM: the robot description is refused: " + ..
            stripblanks(strcat(lasterror(), " "), %t);
        return
    end
    if robot.n < 1 then
        problem = "VANDRA_ANIM: the robot has no links; there is no arm to draw";
        return
    end
    try
        m = vdr_arm_model("VANDRA_ANIM", robot);
    catch
        problem = stripblanks(strcat(lasterror(), " "), %t);
        return
    end
    if type(period) <> 1 | ~isreal(period) | size(period, "*") <> 1 then
        problem = "VANDRA_ANIM: the refresh period must be a positive number of seconds; got " + ..
            vdr_describe(period);
        return
    elseif ~(period > 0 & period < %inf) then
        problem = "VANDRA_ANIM: the refresh period must be a positive number of seconds; got " + ..
            sci2exp(period);
        return
    end
    naxis = m.n;
    rpar = [period; var2vec(robot)];
endfunction
