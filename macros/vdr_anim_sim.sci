// Internal to zrl_xcoslib. The computational function of VANDRA_ANIM (type 5). Initialisation
// (flag 4) opens a figure of the arm, whose number is kept in the block's first state; every
// call with the input known (flags 1 and 2) redraws it when the refresh period has passed since
// the last drawing (the second state), and the end of the simulation (flag 5) draws the last
// input. The figure stays open. Nothing is drawn without graphics (scilab-cli), and a window
// closed during the simulation is not drawn into again.
function block = vdr_anim_sim(block, flag)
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
        f.user_data = struct("robot", robot, "model", m, "arm", h, "q", []);
        block.z = [f.figure_id; -%inf];
    case 1 then
        block = vdr_anim_draw(block, %f);
    case 2 then
        block = vdr_anim_draw(block, %f);
    case 5 then
        block = vdr_anim_draw(block, %t);
    end
endfunction

// Draws the input when the refresh period has passed (or always, `last`).
function block = vdr_anim_draw(block, last)
    t = scicos_time();
    if ~last & t < block.z(2) + block.rpar(1) then
        return
    end
    f = findobj("figure_id", block.z(1));
    if f == [] then
        return
    end
    d = f.user_data;
    q = matrix(block.inptr(1), 1, -1);
    if or(isnan(q)) then
        return
    end
    pose = vdr_arm_pose(d.model, d.robot, q);
    f.immediate_drawing = "off";
    vdr_arm_update(d.arm, d.model, pose, d.arm.user_data.options);
    f.immediate_drawing = "on";
    d.q = q;
    f.user_data = d;
    block.z(2) = t;
endfunction
