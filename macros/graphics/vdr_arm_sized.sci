// Internal to vandra_graphicslib. The arm m (vdr_arm_model) with the sizes of its drawing: the
// joints' bodies, from the arm's size times scale, and the meshes of the bodies.
function m = vdr_arm_sized(m, scale)
    m.scale = scale;
    m.radius = 0.06 * m.size * scale;
    [m.revolute_mesh, m.slide_mesh, m.pedestal_mesh] = vdr_arm_meshes(m);
endfunction
