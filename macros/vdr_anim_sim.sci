// Internal to zrl_xcoslib. The computational function of the drawing block inside VANDRA_ANIM
// (type 5). Initialisation (flag 4) opens a figure of the arm; the block's states are the
// figure's number and the time of the last drawing. Each activation by its own event (every
// refresh period) draws the input (flag 2) and fires the next event (flag 3); the end of the
// simulation (flag 5) draws the last input. The figure stays open; its user_data holds the
// robot, the arm's handle, the joint vector drawn last (q) and the number of drawings (draws).
// Nothing is drawn without graphics (scilab-cli), and a window closed during the simulation is
// not drawn into again.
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
        robot = vec2var(block.rpar(2:$));
        m = vdr_arm_model("VANDRA_ANIM", robot);
        f = vdr_arm_figure(m);
        h = vandra_plot(robot, zeros(1, m.n), axes=f);
        m = vdr_arm_sized(m, h.user_data.options.scale);
        f.figure_name = "VANDRA_ANIM: " + vdr_arm_title(m);
        f.user_data = struct("robot", robot, "model", m, "arm", h, "q", [], "draws", 0);
        block.z = [f.figure_id; -%inf];
    case 2 then  // only its own event updates its state: the refresh is due
        block = vdr_anim_draw(block);
    case 5 then
        if block.z(2) < scicos_time() then
            block = vdr_anim_draw(block);
        end
    end
endfunction

// Draws the input into the block's figure, if it is still open.
function block = vdr_anim_draw(block)
    block.z(2) = scicos_time();
    if ~or(winsid() == block.z(1)) then
        return
    end
    f = findobj("figure_id", block.z(1));
    d = f.user_data;
    q = matrix(block.inptr(1), 1, -1);
    if ~and(abs(q) < %inf) then
        return
    end
    pose = vdr_arm_pose(d.model, d.robot, q);
    f.immediate_drawing = "off";
    vdr_arm_update(d.arm, d.model, pose, d.arm.user_data.options);
    f.immediate_drawing = "on";
    d.q = q;
    d.draws = d.draws + 1;
    f.user_data = d;
endfunction
