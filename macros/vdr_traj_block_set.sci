// Internal to zrl_xcoslib. The "set" job of VANDRA_TRAJ: the dialog of the profile, the points,
// the start time, the duration and the limits. Accepted values set the block's parameters
// (vdr_traj_block_plan) and its three outputs to n x 1. Refused values are said (message) and
// the block keeps its previous parameters: in the dialog the values are asked again, and the
// same values given again, or a cancelled dialog, end it. Where the values come from the
// diagram's context rather than a user (the evaluation before a simulation), that evaluation is
// also told that it failed, so that the simulation stops.
function x = vdr_traj_block_set(x)
    graphics = x.graphics;
    model = x.model;
    exprs = graphics.exprs;
    labels = ["Profile: quintic, trapezoid or via"
              "Joint vectors, one row each: [q_start; q_end], or the via points"
              "Start time of the motion (s); before it the first row is held"
              "Duration (s): a quintic''s; [] for the shortest under the limits"
              "Speed limits vmax (rad/s or m/s), one or one per joint"
              "Acceleration limits amax, one or one per joint"
              "Jerk limits jmax for seven phases, [] for none (trapezoid)"
              "Via points: 1 for parabolic blends, 0 to stop at each"];
    refused = [];
    while %t do
        [ok, profile, points, start, duration, vmax, amax, jmax, blend, exprs] = ..
            scicos_getvalue(msprintf(_("Set %s block parameters"), "VANDRA_TRAJ"), labels, ..
            list("str", 1, "mat", [-1 -1], "vec", 1, "vec", -1, "vec", -1, "vec", -1, ..
            "vec", -1, "vec", 1), exprs);
        if ~ok then
            vdr_block_refused();
            break
        elseif isequal(exprs, refused) then
            break
        end
        [rpar, n, problem] = vdr_traj_block_plan(stripblanks(profile), points, start, duration, ..
            vmax, amax, jmax, blend);
        if problem <> "" then
            message(problem);
            vdr_block_refused();
            refused = exprs;
            continue
        end
        [model, graphics, ok] = set_io(model, graphics, list(zeros(0, 2), []), ..
            list(ones(3, 1) * [n, 1], ones(3, 1)), [], []);
        if ~ok then
            refused = exprs;
            continue
        end
        model.rpar = rpar;
        graphics.exprs = exprs;
        graphics.style = vdr_traj_block_label(stripblanks(profile), jmax, n);
        x.graphics = graphics;
        x.model = model;
        break
    end
endfunction
