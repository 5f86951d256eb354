// Internal to vandra_graphicslib. The window of vandra_teach: the arm m (vdr_arm_model) at q0
// with the plot options `given` in axes on the left, and on the right a slider per joint (tagged
// "joint_k") with its value beside it ("value_k"), and the tool pose ("pose_x", "pose_y",
// "pose_z" in m, "pose_roll", "pose_pitch", "pose_yaw" in degrees). The sliders' callbacks run
// as Scilab runs callbacks, once the command of the moment has ended (vdr_teach_wait reads the
// sliders itself meanwhile). Returns the Figure, whose user_data holds what vdr_teach_moved
// needs, q the joint vector shown among it.
function f = vdr_teach_window(m, q0, given, callback)
    f = scf(max([winsid(), -1]) + 1);
    try
        f.tag = "vandra_teach";
        f.figure_name = "Vandra teach: " + vdr_arm_title(m);
        f.background = color("white");
        f.infobar_visible = "off";
        f.axes_size = [1000 620];
        a = gca();
        a.axes_bounds = [0 0 0.64 1];
        given.axes = a;
        h = vdr_arm_show("vandra_teach", m, q0, given);

        rows = m.n + 9;
        height = min(0.065, 0.94 / rows);
        top = 0.97;
        style = list("units", "normalized", "background", [1 1 1], "fontsize", 12);
        vdr_teach_text(f, "Joints", [0.65, top - height, 0.33, height], "", style, "bold");
        sliders = [];
        values = [];
        for k = 1:m.n
            y = top - (k + 1) * height;
            vdr_teach_text(f, msprintf("q%d", k), [0.65, y, 0.04, height], "", style, "bold");
            lo = m.range(1, k);
            hi = m.range(2, k);
            s = uicontrol(f, "style", "slider", "units", "normalized", ..
                "position", [0.69, y + 0.15 * height, 0.18, 0.7 * height], ..
                "min", lo, "max", max(hi, lo + 1e-9), "value", q0(k), ..
                "sliderstep", [0.005, 0.05], "tag", msprintf("joint_%d", k), ..
                "callback", msprintf("vdr_teach_moved(%d)", f.figure_id));
            if hi <= lo then
                s.enable = "off";  // a joint locked by its limits
            end
            sliders = [sliders, s];
            values = [values, vdr_teach_text(f, "", [0.875, y, 0.12, height], ..
                msprintf("value_%d", k), style, "normal")];
        end
        y = top - (m.n + 2.5) * height;
        vdr_teach_text(f, "Tool pose", [0.65, y, 0.33, height], "", style, "bold");
        labels = ["x", "y", "z", "roll", "pitch", "yaw"];
        pose = [];
        for k = 1:6
            y = top - (m.n + 2.5 + k) * height;
            vdr_teach_text(f, labels(k), [0.65, y, 0.08, height], "", style, "normal");
            pose = [pose, vdr_teach_text(f, "", [0.75, y, 0.2, height], "pose_" + labels(k), ..
                style, "normal")];
        end
        o = h.user_data.options;
        f.user_data = struct("robot", m.robot, "model", vdr_arm_sized(m, o.scale), "options", o, ..
            "arm", h, "sliders", sliders, "values", values, "pose", pose, "q", q0, ..
            "callback", []);
        vdr_teach_show(f, q0);
        d = f.user_data;
        d.callback = callback;  // for the moves to come
        f.user_data = d;
    catch
        message = lasterror();
        delete(f);
        error(message);
    end
endfunction

function t = vdr_teach_text(f, text, position, tag, style, weight)
    t = uicontrol(f, "style", "text", "string", text, "position", position, "tag", tag, ..
        "horizontalalignment", "left", "fontweight", weight, style(:));
endfunction
