// Internal to zrl_xcoslib. The "set" job of VANDRA_ANIM: the dialog of the robot description and
// the refresh period. Accepted values set the parameters of the drawing block inside, the sizes
// of the input port inside and of the block's input to Naxis x 1, and what it shows under it to
// the robot's name (vdr_block_label); a refused value is said (message) and the block keeps its
// previous parameters: the values are asked again, and the same values given again, or a
// cancelled dialog, end it. Where the values come from the
// diagram's context (the evaluation before a simulation), that evaluation is also told that it
// failed, so that the simulation stops rather than running the previous robot. needcompile is
// 4 (compile again) when the values changed, else 0; changed lists the blocks changed inside.
function [x, needcompile, changed] = vdr_anim_set(x)
    needcompile = 0;
    changed = list();
    graphics = x.graphics;
    model = x.model;
    exprs = graphics.exprs;
    labels = ["Robot description (e.g. the context variable rob = vandra_model(""puma560""))"
              "Refresh period (s of simulated time)"];
    refused = [];
    while %t do
        [ok, robot, period, exprs] = scicos_getvalue(..
            msprintf(_("Set %s block parameters"), "VANDRA_ANIM"), labels, ..
            list("lis", -1, "vec", -1), exprs);
        if ~ok then
            vdr_block_refused();
            break
        elseif isequal(exprs, refused) then
            break
        end
        [rpar, naxis, problem] = vdr_anim_parameters(robot, period);
        if problem <> "" then
            message(problem);
            vdr_block_refused();
            refused = exprs;
            continue
        end
        [model, graphics, ok] = set_io(model, graphics, list([naxis, 1], 1), list(), [], []);
        if ~ok then
            refused = exprs;  // set_io has said why
            continue
        end
        inside = model.rpar;
        for k = 1:size(inside.objs)
            o = inside.objs(k);
            if typeof(o) <> "Block" then
                continue
            end
            if o.gui == "IN_f" then
                o.model.out = naxis;
            elseif o.gui == "VANDRA_ANIM" then
                o.model.in = naxis;
                o.model.rpar = rpar;
                o.graphics.exprs = exprs;
                changed($ + 1) = k;
            end
            inside.objs(k) = o;
        end
        model.rpar = inside;
        if ~isequal(exprs, x.graphics.exprs) then
            needcompile = 4;
        end
        graphics.exprs = exprs;
        // What the block shows of its robot, as the dynamics blocks do.
        [style, name] = vdr_block_label("VANDRA_ANIM", robot, naxis);
        graphics.style = style;
        graphics.id = name;
        model.label = name;
        x.graphics = graphics;
        x.model = model;
        break
    end
endfunction
