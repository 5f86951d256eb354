// Internal to zrl_xcoslib. The computational function of the drawing block inside VANDRA_ANIM
// (type 5). Initialisation (flag 4) opens a figure of the arm; the block's states are the
// figure's number and the time of the last drawing. Each activation by its own event (every
// refresh period) draws the input (flag 2) and fires the next event (flag 3). The block is
// also always active, so that it sees every input (flag 1; the simulator may compute one past
// the final time): the end of the simulation (flag 5) draws the last input up to the final
// time when it was not drawn yet. The figure stays open; its user_data holds the robot, the
// arm's handle, the joint vector drawn last (q) and the number of drawings (draws). Nothing is
// drawn without graphics (scilab-cli), and a window closed during the simulation is not drawn
// into again.
function block = vdr_anim_sim(block, flag)
    select flag
    case 3 then
        block.evout = block.rpar(1);
        return
    end
    if getscilabmode() == "NWNI" then
        return
    end
    select flag
    case 4 then
        robot = vec2var(block.rpar(2:$));  // as vdr_read_robot read it in the dialog
        m = vdr_arm_model("VANDRA_ANIM", robot);
        f = vdr_arm_figure(m);
        try
            h = vdr_arm_show("VANDRA_ANIM", m, zeros(1, m.n), struct("axes", f.children(1)));
        catch  // no empty window left behind
            message = lasterror();
            delete(f);
            error(message);
        end
        m = vdr_arm_sized(m, h.user_data.options.scale);
        f.figure_name = "VANDRA_ANIM: " + vdr_arm_title(m);
        f.user_data = struct("robot", robot, "model", m, "arm", h, "q", [], "draws", 0);
        block.z = [f.figure_id; -%inf];
        vdr_anim_inputs(block.z(1), []);
    case 1 then
        vdr_anim_inputs(block.z(1), [scicos_time(), matrix(block.inptr(1), 1, -1)]);
    case 2 then  // only its own event updates its state: the refresh is due
        block = vdr_anim_draw(block, matrix(block.inptr(1), 1, -1));
    case 5 then
        seen = vdr_anim_inputs(block.z(1), []);
        seen = seen(seen(:, 1) <= scicos_time(), :);
        if seen <> [] then
            if seen($, 1) > block.z(2) then
                block = vdr_anim_draw(block, seen($, 2:$));
            end
        end
    end
endfunction

// The last two inputs seen by the block of figure `id` ([time, q] rows), `row` added unless
// it is []; [] forgets them.
function seen = vdr_anim_inputs(id, row)
    global vdr_anim_seen__;
    if typeof(vdr_anim_seen__) <> "st" then
        vdr_anim_seen__ = struct();
    end
    key = "figure" + string(id);
    seen = [];
    if isfield(vdr_anim_seen__, key) then
        seen = vdr_anim_seen__(key);
    end
    if row == [] then
        vdr_anim_seen__(key) = [];
    else
        seen = [seen($, :); row];
        vdr_anim_seen__(key) = seen;
    end
endfunction

// Draws the joint vector q into the block's figure, if it is still open.
function block = vdr_anim_draw(block, q)
    block.z(2) = scicos_time();
    if ~or(winsid() == block.z(1)) then
        return
    end
    f = findobj("figure_id", block.z(1));
    d = f.user_data;
    if ~and(abs(q) < %inf) then
        return
    end
    vdr_animate_frame(d.arm, f, d.model, q, d.arm.user_data.options);
    d.q = q;
    d.draws = d.draws + 1;
    f.user_data = d;
endfunction
