// Internal to vandra_graphicslib. Shows the joint vector q in the window f of vandra_teach: the
// arm, the joint values (degrees for a revolute joint, m for a prismatic one) and the tool pose;
// keeps q in f.user_data.q and then calls the window's callback with it.
function vdr_teach_show(f, q)
    d = f.user_data;
    m = d.model;
    pose = vdr_arm_pose(m, q);
    f.immediate_drawing = "off";
    try  // a failure leaves the window drawing again, not frozen
        vdr_arm_update(d.arm, m, pose, d.options);
        texts = msprintf("%.2f°\n", q' * 180 / %pi);
        if or(m.prismatic) then
            texts(m.prismatic) = msprintf("%.4f m\n", q(m.prismatic)');
        end
        set(d.values, "string", texts);
        T = pose.tool;
        rpy = zrl_c_tr2rpy(T) * 180 / %pi;
        set(d.pose, "string", [msprintf("%.4f m\n", T(1:3, 4)); msprintf("%.2f°\n", rpy')]);
    catch
        message = lasterror();
        f.immediate_drawing = "on";
        error(message);
    end
    f.immediate_drawing = "on";
    d.q = q;
    f.user_data = d;
    if d.callback <> [] then
        callback = d.callback;
        callback(q);
    end
endfunction
