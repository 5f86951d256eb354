// <-- CLI SHELL MODE -->
// Joint limits (vandra_link's qlim), the base and tool transforms (vandra_robot's base and tool),
// gravity given in world coordinates: stored as the robot model lays them out, read and changed
// by vandra_get and vandra_set, shown by the display, refused when they are no limits or no
// rigid transforms; vandra reads none of them, so its torques stay bit for bit; a
// ceiling-mounted arm gets the torques of the upright arm with the gravity turned, and those of
// the potential energy in the world.
exec(get_absolute_file_path("limits_frames.tst") + "robot_helpers.sce", -1);

// Homogeneous transforms for the cases: rotations about x, y, z and a translation.
function T = rx(a)
    T = [1 0 0 0; 0 cos(a) -sin(a) 0; 0 sin(a) cos(a) 0; 0 0 0 1];
endfunction
function T = ry(a)
    T = [cos(a) 0 sin(a) 0; 0 1 0 0; -sin(a) 0 cos(a) 0; 0 0 0 1];
endfunction
function T = rz(a)
    T = [cos(a) -sin(a) 0 0; sin(a) cos(a) 0 0; 0 0 1 0; 0 0 0 1];
endfunction
function T = shift(p)
    T = eye(4, 4);
    T(1:3, 4) = p(:);
endfunction

// Limits: item 16 of a link, 1x2, read and changed by name; the model keeps them per link.
l = vandra_link(a=0.4, qlim=[-%pi / 2; 3]);
assert_checkequal(l(16), [-%pi / 2, 3]);
assert_checkequal(vandra_get(l, "qlim"), [-%pi / 2, 3]);
assert_checkequal(vandra_get(vandra_set(l, "qlim", [-1 1]), "qlim"), [-1 1]);
slide = vandra_link(joint="prismatic", qlim=[0 0.3]);
base = shift([0.5 -0.2 1.2]) * rz(0.7);
tool = shift([0 0 0.15]) * ry(-0.4);
rob = vandra_robot(list(l, slide), base=base, tool=tool, name="arm");
assert_checkequal(getfield(1, rob), ["robot", "name", "manufacturer", "comment", "links", "n", ..
    "dh", "gravity", "base", "tool"]);
assert_checkequal(list(rob(9), rob(10)), list(base, tool));
assert_checkequal(list(vandra_get(rob, "base"), vandra_get(rob, "tool")), list(base, tool));
assert_checkequal(vandra_get(rob, 2, "qlim"), [0 0.3]);
changed = vandra_set(vandra_set(rob, "tool", eye(4, 4)), 1, "qlim", [-%inf 2]);
assert_checkequal(list(changed.tool, changed.base, changed.links(1).qlim), ..
    list(eye(4, 4), base, [-%inf 2]));
assert_checkequal(vandra_set(changed, "tool", tool), vandra_set(rob, 1, "qlim", [-%inf 2]));
// Rebuilt, the robot keeps them; given again, they replace them.
assert_checkequal(vandra_robot(rob), rob);
assert_checkequal(vandra_robot(rob, tool=eye(4, 4)), vandra_set(rob, "tool", eye(4, 4)));
// The robot's other parameters, read and changed the same way.
assert_checkequal(list(vandra_get(rob, "n"), vandra_get(rob, "dh"), vandra_get(rob, "name")), ..
    list(2, 0, "arm"));
assert_checkequal(vandra_get(vandra_set(rob, "gravity", [0; 9.81; 0]), "gravity"), [0 9.81 0]);

// The display: limits per joint ("none" without), base and tool when they are not the identity.
shown = rt_console("disp(rob)");
assert_checkequal(shown, [
    "  robot ""arm"": 2 joints, standard DH, gravity [0 0 9.81]"
    "  base [0.764842 -0.644218 0 0.5; 0.644218 0.764842 0 -0.2; 0 0 1 1.2; 0 0 0 1]"
    "  tool [0.921061 0 -0.389418 0; 0 1 0 0; 0.389418 0 0.921061 0.15; 0 0 0 1]"
    "  joint  type       a    alpha  d   theta  offset  mass  qlim"
    "  1      revolute   0.4  0      0   q1     0       0     [-1.5708 3]"
    "  2      prismatic  0    0      q2  0      0       0     [0 0.3]"]);
shown = rt_console("disp(vandra_set(vandra_set(rob, ""base"", eye(4, 4)), 2, ""qlim"", [-%inf %inf]))");
assert_checkequal(shown([2 5]), [
    "  tool [0.921061 0 -0.389418 0; 0 1 0 0; 0.389418 0 0.921061 0.15; 0 0 0 1]"
    "  2      prismatic  0    0      q2  0      0       0     none"]);
assert_checkequal(rt_console("disp(slide)")($), "  joint limits qlim = [0 0.3]");
assert_checkequal(size(rt_console("disp(vandra_link())"), "*"), 4);

// vandra uses none of them: the same torques, bit for bit, with and without limits, base and
// tool.
rand("seed", 3);
X = 2 * rand(20, 6) - 1;
plain = vandra_robot(list(vandra_link(a=0.4, m=1, r=[-0.2 0 0], I=[0 0.1 0.1], Jm=1e-3, ..
    G=10, B=1e-3, Tc=0.01), vandra_link(joint="prismatic", m=2, I=[0.1 0.1 0.01])));
limited = vandra_set(vandra_set(plain, 1, "qlim", [-1 1]), 2, "qlim", [0 0.3]);
mounted = vandra_robot(limited, base=base, tool=tool);
assert_checkequal(vandra(limited, X), vandra(plain, X));
assert_checkequal(vandra(mounted, X), vandra(plain, X));
assert_checkequal(vandra_params(mounted), vandra_params(plain));
puma = vandra_model("puma560");
bare = puma;
for k = 1:6
    bare.links(k) = vandra_set(bare.links(k), "qlim", [-%inf %inf]);
end
X = 4 * rand(10, 18) - 2;
assert_checkequal(vandra(puma, X), vandra(bare, X));

// Refused base and tool: no 4x4 transform, a last row other than [0 0 0 1], a rotation that is
// not orthonormal to 1e-9 or a mirror; limits that leave no value or hold NaN.
nearly = base;
nearly(1:3, 1:3) = nearly(1:3, 1:3) * (1 + 1e-8);
almost = base;
almost(1:3, 1:3) = almost(1:3, 1:3) * (1 + 1e-10);  // within 1e-9: accepted
assert_checkequal(vandra_get(vandra_robot(l, base=almost), "base"), almost);
refusals = list( ..
    list("vandra_robot(l, base=eye(3, 3))", ..
        "vandra_robot: base must be a 4x4 homogeneous transform; got a 3x3 matrix"), ..
    list("vandra_robot(l, tool=""T"")", ..
        "vandra_robot: tool must be a 4x4 homogeneous transform; got ""T"""), ..
    list("vandra_robot(l, base=eye(4, 4) * %i)", ..
        "vandra_robot: base must be a 4x4 homogeneous transform; got a complex 4x4 matrix"), ..
    list("vandra_robot(l, base=[eye(3, 3), [0; 0; %nan]; 0 0 0 1])", ..
        "vandra_robot: base must be finite; got [1,0,0,0;0,1,0,0;0,0,1,%nan;0,0,0,1]"), ..
    list("vandra_robot(l, tool=[eye(3, 4); 0 0 1e-12 1])", ..
        "vandra_robot: tool must have the last row [0 0 0 1]; got [0,0,1.000D-12,1]"), ..
    list("vandra_robot(l, base=nearly)", "vandra_robot: base must have an orthonormal " + ..
        "rotation T(1:3, 1:3): R''*R differs from eye(3, 3) by 2e-08, more than 1e-9"), ..
    list("vandra_robot(l, base=diag([1 1 -1 1]))", "vandra_robot: base must have a rotation " + ..
        "T(1:3, 1:3) of determinant +1; it has -1, a mirror image"), ..
    list("vandra_set(rob, ""tool"", 2 * tool)", "vandra_set: tool must have the last row " + ..
        "[0 0 0 1]; got [0,0,0,2]"), ..
    list("vandra_set(rob, ""base"", [])", ..
        "vandra_set: base must be a 4x4 homogeneous transform; got []"), ..
    list("vandra_robot(l, gravity=[0 0 9.81], gravity_world=[0 0 9.81])", "vandra_robot: " + ..
        "give gravity (in the base frame) or gravity_world (in the world frame), not both"), ..
    list("vandra_robot(l, gravity_world=[0 9.81])", ..
        "vandra_robot: gravity_world must be 3 real values; got a 1x2 matrix"), ..
    list("vandra_robot(l, gravity_world=[0 0 9.81], base=eye(3, 3))", ..
        "vandra_robot: base must be a 4x4 homogeneous transform; got a 3x3 matrix"), ..
    list("vandra_set(rob, 2, ""qlim"", [0.3 0])", "vandra_set: link 2: qlim (joint limits) " + ..
        "must be [lo hi] with lo <= hi, lo < %inf and hi > -%inf; got [0.3,0]"), ..
    list("vandra_set(rob, 2, ""base"", eye(4, 4))", "vandra_set: base is a parameter of the " + ..
        "robot, not of a link, as in vandra_set(rob, ""base"", value)"), ..
    list("vandra_get(rob, ""qlim"")", "vandra_get: qlim is a parameter of a link: give the " + ..
        "link number, as in vandra_get(rob, 2, ""qlim"")"));
for k = 1:size(refusals)
    assert_checkerror(refusals(k)(1), refusals(k)(2));
end

// The published joint ranges of the PUMA 560 in both conventions; the other arms have none.
ranges = [-160 160; -45 225; -225 45; -110 170; -100 100; -266 266] * %pi / 180;
for dh = ["standard", "modified"]
    arm = vandra_model("puma560", dh);
    for k = 1:6
        assert_checkequal(vandra_get(arm, k, "qlim"), ranges(k, :));
    end
    assert_checkequal(list(arm.base, arm.tool), list(eye(4, 4), eye(4, 4)));
    for other = ["stanford", "scara", "planar2"]
        arm = vandra_model(other, dh);
        for k = 1:arm.n
            assert_checkequal(vandra_get(arm, k, "qlim"), [-%inf %inf]);
        end
    end
end
// The ranges of joints 2 and 3 are centred on the upper arm upright (q2 = 90 degrees) and the
// stretched elbow (q3 = -90 degrees): there the forearm points straight up, its far end 2 * 0.4318
// m above the shoulder (the tool point of vandra_fkine is the wrist centre).
centre = mean(ranges(2:3, :), "c")';
assert_checkalmostequal(centre, [%pi / 2, -%pi / 2], 1e-15);
T = vandra_fkine(puma, [0 centre 0 0 0]);
assert_checkalmostequal(T(1:3, 4)', [0.0203, -0.15005, 0.8636], 1e-12, 1e-15);

// A mounted arm: gravity_world, the acceleration given to the base in world coordinates, is
// turned into the base frame once: R' * gravity_world.
ceiling = shift([0 0 3]) * rx(%pi);  // hanging from a ceiling 3 m up, upside down
warning("off");  // vandra_robot warns about the PUMA 560's published moments
hanging = vandra_robot(puma, base=ceiling, gravity_world=[0 0 9.81]);
assert_checkalmostequal(hanging.gravity, [0 0 -9.81], 0, 1e-14);
assert_checkequal(list(hanging.base, hanging.links), list(ceiling, puma.links));
X = 4 * rand(30, 18) - 2;
// Its torques are those of the upright arm with the gravity turned, bit for bit...
assert_checkequal(vandra(hanging, X), vandra(puma, X, hanging.gravity));
// ... its gravity torques those of the upright arm with the opposite sign...
Q = 4 * rand(30, 6) - 2;
assert_checkalmostequal(vandra_gravity(hanging, Q), -vandra_gravity(puma, Q), 1e-12, 1e-12);
// ... and, for any mount, the gradient of the links' potential energy in the world: V(q) is the
// sum over the links of m g_world . p, p the centre of mass in the world, base * (the frame of
// the link) * r.
function V = potential(arm, mount, g_world, q)
    frames = vandra_fkine(arm, q, "all");
    V = 0;
    for k = 1:arm.n
        l = arm.links(k);
        p = mount * frames(:, 4 * k - 3:4 * k) * [l.r'; 1];
        V = V + l.m * g_world * p(1:3);
    end
endfunction
wall = shift([1 0.5 1.5]) * ry(%pi / 2) * rz(0.3);  // on a wall, turned
g_world = [0 0 9.81];
for mount = list(ceiling, wall)
    on_mount = vandra_robot(puma, base=mount, gravity_world=g_world);
    for trial = 1:4
        q = 2 * rand(1, 6) - 1;
        h = 1e-5;  // rounding about 1e-16 * V / h, truncation about h^2
        gradient = zeros(1, 6);
        for j = 1:6
            step = zeros(1, 6);
            step(j) = h;
            gradient(j) = (potential(puma, mount, g_world, q + step) - ..
                potential(puma, mount, g_world, q - step)) / (2 * h);
        end
        assert_checkalmostequal(vandra_gravity(on_mount, q), gradient, 1e-6, 1e-6);
    end
end
// The gravity stays as it was stored when the base changes afterwards; given anew, it follows.
moved = vandra_set(hanging, "base", wall);
assert_checkequal(moved.gravity, hanging.gravity);
assert_checkalmostequal(vandra_robot(moved, gravity_world=g_world).gravity, ..
    (wall(1:3, 1:3)' * g_world')', 1e-15, 1e-15);
warning("on");
