// Internal to vandra_graphicslib. Draws the arm h of figure f at the joint vector q in one go
// (the figure redrawn once); %f when the window was closed. A failed update leaves the figure
// drawing again, not frozen.
function drawn = vdr_animate_frame(h, f, m, q, o)
    drawn = is_handle_valid(h);
    if drawn then
        pose = vdr_arm_pose(m, q);
        f.immediate_drawing = "off";
        try
            vdr_arm_update(h, m, pose, o);
        catch
            message = lasterror();
            f.immediate_drawing = "on";
            error(message);
        end
        f.immediate_drawing = "on";
    end
endfunction
