// Internal to vandra_graphicslib. Draws the arm m (vdr_arm_sized) at pose (vdr_arm_pose) into
// the axes a with the options o (vdr_arm_show) and returns its Compound, tagged "vandra_arm",
// whose children are tagged by what they show: "floor" (the axes' box at the floor's height),
// "pedestal", "shadow" (the links projected onto the floor), "links" (a thick polyline through pose.vertices), "joints" (the revolute joints'
// cylinders) and "slides" (the prismatic joints' boxes), each only where the arm has such
// joints, "frames" (the axes of frames 0 to n, shown with frames=%t) and "tool" (the tool
// frame's x, y, z in red, green, blue). Its user_data holds the key of the arm and the
// options, which vdr_arm_update reads. What it has drawn is taken away again if it fails.
function h = vdr_arm_draw(a, m, pose, o)
    sca(a);
    made = [];
    h = [];
    try
        b = m.bounds;
        plot3d(b(:, 1), b(:, 2), m.floor * ones(2, 2));
        made = [made, vdr_arm_surface(gce(), "floor")];
        [X, Y, Z] = vdr_mesh_place(m.pedestal_mesh, m.base);
        plot3d(X, Y, Z);
        made = [made, vdr_arm_surface(gce(), "pedestal")];
        xpoly(0, 0);
        made = [made, vdr_arm_line(gce(), "shadow", 6)];
        xpoly(0, 0);
        made = [made, vdr_arm_line(gce(), "links", 7)];
        if m.revolute_mesh.count > 0 then
            [X, Y, Z] = vdr_mesh_place(m.revolute_mesh, pose.revolute);
            plot3d(X, Y, Z);
            made = [made, vdr_arm_surface(gce(), "joints")];
        end
        if m.slide_mesh.count > 0 then
            [X, Y, Z] = vdr_mesh_place(m.slide_mesh, pose.slide);
            plot3d(X, Y, Z);
            made = [made, vdr_arm_surface(gce(), "slides")];
        end
        xsegs([0; 1], [0; 1]);
        made = [made, vdr_arm_line(gce(), "frames", 2)];
        xsegs([0; 1], [0; 1]);
        made = [made, vdr_arm_line(gce(), "tool", 4)];
        h = glue(made($:-1:1));
        h.tag = "vandra_arm";
        h.user_data = struct("key", m.key, "options", o);
        vdr_arm_update(h, m, pose, o);
    catch
        message = lasterror();
        if h <> [] then
            delete(h);
        elseif made <> [] then
            delete(made);
        end
        error(message);
    end
endfunction

function e = vdr_arm_surface(e, tag)
    e.tag = tag;
    e.color_flag = 0;
endfunction

function e = vdr_arm_line(e, tag, thickness)
    e.tag = tag;
    e.thickness = thickness;
    e.clip_state = "off";
endfunction
