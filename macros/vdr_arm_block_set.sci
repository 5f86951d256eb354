// Internal to zrl_xcoslib. The "set" job of the arm blocks VANDRA_FKINE, VANDRA_JACOB and
// VANDRA_IKINE: the dialog of the robot description and the block's options. Accepted values set
// the block's parameters (vdr_arm_block_parameters), its ports to the robot's number of joints
// (vdr_arm_block_ports) and what it shows under it to the robot's name (vdr_block_label). A
// refused description or option is said (message) and the block keeps its previous parameters:
// in the dialog the values are asked again, and the same values given again, or a cancelled
// dialog, end it. Where the values come from the diagram's context rather than a user (the
// evaluation before a simulation), that evaluation is also told that it failed, so that the
// simulation stops rather than running the previous robot.
function x = vdr_arm_block_set(gui, x)
    graphics = x.graphics;
    model = x.model;
    exprs = graphics.exprs;
    labels = "Robot description (e.g. the context variable rob = vandra_model(""puma560""))";
    kinds = list("lis", -1);
    select gui
    case "VANDRA_JACOB" then
        labels = [labels; "Frame of the velocities: base (the world) or tool"];
        kinds = lstcat(kinds, list("str", 1));
    case "VANDRA_IKINE" then
        labels = [labels
                  "Mask: 6 weights [x y z rx ry rz] of the pose error, 0 leaves a component free"
                  "Tolerance of the pose error (m + rad)"
                  "Most steps per attempt (maxiter)"
                  "Random restarts of a target not reached (each step starts from q0)"
                  "Seed of the random restarts"];
        kinds = lstcat(kinds, list("vec", -1, "vec", -1, "vec", -1, "vec", -1, "vec", -1));
    end
    refused = [];
    while %t do
        title = msprintf(_("Set %s block parameters"), gui);
        select gui
        case "VANDRA_FKINE" then
            [ok, robot, exprs] = scicos_getvalue(title, labels, kinds, exprs);
            values = list(robot);
        case "VANDRA_JACOB" then
            [ok, robot, frame, exprs] = scicos_getvalue(title, labels, kinds, exprs);
            values = list(robot, frame);
        else
            [ok, robot, mask, tol, maxiter, restarts, seed, exprs] = scicos_getvalue(title, ..
                labels, kinds, exprs);
            values = list(robot, mask, tol, maxiter, restarts, seed);
        end
        if ~ok then
            vdr_block_refused();
            break
        elseif isequal(exprs, refused) then
            break
        end
        if gui == "VANDRA_JACOB" then
            values(2) = stripblanks(values(2));
        end
        [rpar, ipar, naxis, problem] = vdr_arm_block_parameters(gui, values);
        if problem <> "" then
            message(problem);
            vdr_block_refused();
            refused = exprs;
            continue
        end
        [in_sizes, out_sizes] = vdr_arm_block_ports(gui, naxis);
        [model, graphics, ok] = set_io(model, graphics, list(in_sizes, ones(in_sizes(:, 1))), ..
            list(out_sizes, ones(out_sizes(:, 1))), [], []);
        if ~ok then
            refused = exprs;  // set_io has said why
            continue
        end
        model.rpar = rpar;
        model.ipar = ipar;
        graphics.exprs = exprs;
        [style, name] = vdr_block_label(gui, values(1), naxis);
        graphics.style = style;
        graphics.id = name;
        model.label = name;
        x.graphics = graphics;
        x.model = model;
        break
    end
endfunction
