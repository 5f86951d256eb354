// Internal to zrl_xcoslib. The model parameters of the dynamics blocks VANDRA_ID and VANDRA_FD
// from the three values of their dialog: the robot description, checked and decoded by
// vandra_params (vandra's own decoding; one made by the builders is first checked and normalised
// as the robot functions read it, so that a hand edit of its fields is read as it shows), the
// gravity ([] for the robot's own, else 3 values) and
// the tip load ([] for none, else 6 values). rpar is vandra_params(robot), then the gravity and
// the tip load when given; ipar = [gravity given; tip load given]; naxis the number of links.
// problem is "" when the values are accepted, else the message that says why they are not (the
// other outputs are then empty).
function [rpar, ipar, naxis, problem] = vdr_block_parameters(gui, robot, gravity, load)
    rpar = [];
    ipar = [];
    naxis = 0;
    problem = "";
    try
        if vdr_is_builder_robot(robot) then
            robot = vdr_read_robot("", robot);
        end
        p = vandra_params(robot);
    catch
        problem = gui + ": the robot description is refused: " + ..
            stripblanks(strcat(lasterror(), " "), %t);
        return
    end
    if p(1) < 1 then
        problem = gui + ": the robot has no links (item 6 of its description is 0)";
        return
    end
    bad = find(~(abs(p) < %inf));  // NaN and infinities
    if bad <> [] then
        problem = msprintf("%s: the robot''s %s is %s; every parameter must be finite", gui, ..
            vdr_block_parameter_name(bad(1)), string(p(bad(1))));
        return
    end
    [gravity, problem] = vdr_block_option(gui, "gravity", gravity, 3);
    if problem <> "" then
        return
    end
    [load, problem] = vdr_block_option(gui, "tip load", load, 6);
    if problem <> "" then
        return
    end
    naxis = p(1);
    rpar = [p; gravity; load];
    ipar = [bool2s(gravity <> []); bool2s(load <> [])];
endfunction

// [] or `count` finite reals of any shape, as a column.
function [value, problem] = vdr_block_option(gui, what, value, count)
    problem = "";
    if value == [] then
        return
    end
    if type(value) <> 1 | ~isreal(value) | size(value, "*") <> count then
        problem = msprintf("%s: the %s must be [] or %d real values; got %s", gui, what, count, ..
            sci2exp(value));
    elseif ~and(abs(value) < %inf) then
        problem = msprintf("%s: the %s must be finite; got %s", gui, what, sci2exp(value));
    end
    value = matrix(value, -1, 1);
endfunction

// The name of element k of vandra_params's column.
function name = vdr_block_parameter_name(k)
    if k <= 2 then
        name = ["number of links", "DH convention"](k);
        return
    elseif k <= 5 then
        name = msprintf("gravity (element %d)", k - 2);
        return
    end
    names = ["a", "alpha", "d", "theta", "joint type", "aux", "offset", "m", "r(1)", "r(2)", ..
        "r(3)", "I(1)", "I(2)", "I(3)", "I(4)", "I(5)", "I(6)", "I(7)", "I(8)", "I(9)", "Jm", ..
        "G", "B", "Tc(1)", "Tc(2)"];
    link = floor((k - 6) / 25) + 1;
    name = msprintf("link %d %s", link, names(k - 5 - 25 * (link - 1)));
endfunction
