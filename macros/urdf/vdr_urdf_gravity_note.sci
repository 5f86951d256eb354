// Internal to vandra_urdflib. A URDF holds no gravity; its readers take it along -z of the root
// link, the world of the robot written. Warns, as caller, when rob's gravity points elsewhere in
// the world, and says how to give it again to the robot read back.
function vdr_urdf_gravity_note(caller, rob)
    world = (rob.base(1:3, 1:3) * rob.gravity(:))';
    if norm(world(1:2)) <= 1e-9 * norm(world) & world(3) > 0 then
        return
    end
    world(abs(world) < 1e-12 * norm(world)) = 0;  // what turning it leaves of a zero
    warning(msprintf("%s: a URDF holds no gravity and its readers take it along -z of the " + ..
        "root link; this robot''s gravity vector in the world is %s: give it again to the " + ..
        "robot read back, as in vandra_robot(vandra_urdf(file), gravity_world=%s)", caller, ..
        sci2exp(world), sci2exp(world)));
endfunction
