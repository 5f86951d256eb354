// Internal to zrl_xcoslib. The "set" job of the dynamics blocks VANDRA_ID and VANDRA_FD: the
// dialog of the robot description, the gravity and the tip load. Accepted values set the block's
// parameters (vdr_block_parameters), its three inputs and one output to Naxis x 1, and what it
// shows under it to the robot's name (vdr_block_label). A refused
// description or option is said (message) and the block keeps its previous parameters: in the
// dialog the values are asked again, and the same values given again, or a cancelled dialog,
// end it. Where the values come from the diagram's context rather than a user (the evaluation
// of a diagram before its simulation, which replaces the dialog), that evaluation is also told
// that it failed, so that the simulation stops rather than running the previous robot.
function x = vdr_block_set(gui, x)
    graphics = x.graphics;
    model = x.model;
    exprs = graphics.exprs;
    labels = ["Robot description (e.g. the context variable rob = vandra_model(""puma560""))"
              "Gravity [gx gy gz] in m/s^2, the acceleration given to the base ([] = the robot''s own)"
              "Tip load [fx fy fz nx ny nz], exerted by the last link, in its frame ([] = none)"];
    refused = [];
    while %t do
        [ok, robot, gravity, load, exprs] = scicos_getvalue(..
            msprintf(_("Set %s block parameters"), gui), labels, ..
            list("lis", -1, "vec", -1, "vec", -1), exprs);
        if ~ok then
            // A cancelled dialog, or values that an evaluation could not read as the dialog's
            // kinds: for an evaluation, a failure too.
            vdr_block_refused();
            break
        elseif isequal(exprs, refused) then
            break
        end
        [rpar, ipar, naxis, problem] = vdr_block_parameters(gui, robot, gravity, load);
        if problem <> "" then
            message(problem);
            vdr_block_refused();
            refused = exprs;
            continue
        end
        port = [naxis, 1];
        [model, graphics, ok] = set_io(model, graphics, list(ones(3, 1) * port, ones(3, 1)), ..
            list(port, 1), [], []);
        if ~ok then
            refused = exprs;  // set_io has said why
            continue
        end
        model.rpar = rpar;
        model.ipar = ipar;
        graphics.exprs = exprs;
        // What the block shows of its robot; Scilab keeps the identification in the model's
        // label too.
        [style, name] = vdr_block_label(gui, robot, naxis);
        graphics.style = style;
        graphics.id = name;
        model.label = name;
        x.graphics = graphics;
        x.model = model;
        break
    end
endfunction
