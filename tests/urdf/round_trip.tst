// <-- CLI SHELL MODE -->
// vandra_urdf(vandra_urdf_write(rob)): every bundled arm, in both conventions, mounted on a
// turned base with a tool, written as a URDF and read back in either convention, is the same
// robot (tip pose, torques, mass matrices at random states); what a URDF cannot hold is said in
// its comment; the text is what the file holds; a URDF written by hand loads.
here = get_absolute_file_path("round_trip.tst");
exec(here + "urdf_helpers.sce", -1);
rand("seed", 23);

// A rigid transform from a rotation vector and a translation.
function T = rt_transform(w, p)
    angle = norm(w);
    k = w(:) / angle;
    K = [0, -k(3), k(2); k(3), 0, -k(1); -k(2), k(1), 0];
    T = [eye(3, 3) + sin(angle) * K + (1 - cos(angle)) * K * K, p(:); 0 0 0 1];
endfunction

base = rt_transform([0.3 -0.2 1.1], [0.4 -0.1 0.25]);
tool = rt_transform([-0.5 0.7 0.2], [0.02 0.01 0.15]);
for name = ["puma560", "stanford", "scara", "planar2"]
    for dh = ["standard", "modified"]
        model = vandra_model(name, dh);
        // The gravity of the model, in the world of the mounted arm: a URDF holds none.
        g_world = model.gravity;
        rob = vandra_robot(vandra_nodrives(model), base=base, tool=tool, gravity_world=g_world);
        file = msprintf("%s/%s_%s.urdf", TMPDIR, name, dh);
        // A URDF holds no gravity: a robot whose gravity does not point along -z of the world
        // is written with a warning that says how to give it again.
        console = msprintf("%s/console %s %s.txt", TMPDIR, name, dh);
        diary(console);
        text = vandra_urdf_write(rob, file);
        diary(0);
        said = mgetl(console);
        if or(g_world <> [0 0 9.81]) then
            assert_checkequal(said, "WARNING: vandra_urdf_write: a URDF holds no gravity and " + ..
                "its readers take it along -z of the root link; this robot''s gravity vector " + ..
                "in the world is [0,9.81,0]: give it again to the robot read back, as in " + ..
                "vandra_robot(vandra_urdf(file), gravity_world=[0,9.81,0])");
        else
            assert_checkequal(said, []);
        end
        assert_checkequal(mgetl(file), strsplit(text, ascii(10))(1:$ - 1));
        for back_dh = ["modified", "standard"]
            back = vandra_urdf(file, dh=back_dh);
            back = vandra_robot(back, gravity_world=g_world);
            assert_checkequal(back.name, model.name);
            label = msprintf("%s %s read back %s", name, dh, back_dh);
            n = rob.n;
            q = ut_random_joints(5, n, 2);
            qd = ut_random_joints(5, n, 1.5);
            qdd = ut_random_joints(5, n, 3);
            ut_same_robot(rob, back, q, qd, qdd, 1e-12, label);
            for k = 1:n
                assert_checkequal(back.links(k).qlim, rob.links(k).qlim);
                assert_checkequal(back.links(k).joint, rob.links(k).joint);
            end
        end
    end
end

// Drives: viscous and symmetric Coulomb friction come back through the gear ratio, the motor
// inertia and gear ratio are in the comment (the dynamics of the file leave the rotors out).
puma = vandra_model("puma560");
for k = 1:6
    puma = vandra_set(puma, k, "Tc", puma.links(k).Tc(1));
end
file = TMPDIR + "/puma560 drives.urdf";
text = vandra_urdf_write(puma, file, name="PUMA with drives");
back = vandra_urdf(file, dh="standard");
assert_checkequal(back.name, "PUMA with drives");
q = ut_random_joints(4, 6, 2);
qd = ut_random_joints(4, 6, 1.5);
ut_expect_close(vandra_friction(puma, qd), vandra_friction(back, qd), 1e-12, "puma friction");
rotors = [];
for k = 1:6
    rotors = [rotors, puma.links(k).G^2 * puma.links(k).Jm];
end
M = vandra_inertia(puma, q);
M_back = vandra_inertia(back, q);
for s = 1:4
    block = 6 * s - 5:6 * s;
    ut_expect_close(M(:, block) - diag(rotors), M_back(:, block), 1e-12, "puma mass matrix");
end
assert_checktrue(strindex(text, "joint_1: rotor inertia Jm = 2e-04, gear ratio G = 62.6111") > 0);
assert_checktrue(strindex(vandra_urdf_write(puma, file), "<robot name=""PUMA 560"">") > 0);

// A URDF written by hand loads: two joints, a fixed tool, and the robot it describes.
hand = [
    "<?xml version=""1.0""?>"
    "<robot name=""two links"">"
    "  <link name=""base""/>"
    "  <joint name=""shoulder"" type=""revolute"">"
    "    <parent link=""base""/> <child link=""upper""/>"
    "    <axis xyz=""0 0 1""/> <limit lower=""-2"" upper=""2"" effort=""5"" velocity=""1""/>"
    "  </joint>"
    "  <link name=""upper"">"
    "    <inertial><origin xyz=""0.5 0 0""/><mass value=""2""/>"
    "      <inertia ixx=""0"" ixy=""0"" ixz=""0"" iyy=""0.1666666666666667"" iyz=""0"" izz=""0.1666666666666667""/></inertial>"
    "  </link>"
    "  <joint name=""elbow"" type=""continuous"">"
    "    <parent link=""upper""/> <child link=""fore""/>"
    "    <origin xyz=""1 0 0""/> <axis xyz=""0 0 1""/> <dynamics damping=""0.2""/>"
    "  </joint>"
    "  <link name=""fore"">"
    "    <inertial><origin xyz=""0.4 0 0""/><mass value=""1.5""/>"
    "      <inertia ixx=""0"" ixy=""0"" ixz=""0"" iyy=""0.08"" iyz=""0"" izz=""0.08""/></inertial>"
    "  </link>"
    "  <joint name=""wrist"" type=""fixed"">"
    "    <parent link=""fore""/> <child link=""hand""/> <origin xyz=""0.8 0 0""/>"
    "  </joint>"
    "  <link name=""hand""/>"
    "</robot>"];
file = TMPDIR + "/two links.urdf";
mputl(hand, file);
[two, joints] = vandra_urdf(file, dh="standard");
assert_checkequal(joints, ["shoulder"; "elbow"]);
l1 = vandra_link(a=1, m=2, r=[-0.5 0 0], I=[0 1/6 1/6], qlim=[-2 2], G=1);
l2 = vandra_link(a=0.8, m=1.5, r=[-0.4 0 0], I=[0 0.08 0.08], B=0.2, G=1);
expected = vandra_robot(list(l1, l2));
q = ut_random_joints(6, 2, 2);
qd = ut_random_joints(6, 2, 1.5);
qdd = ut_random_joints(6, 2, 3);
ut_same_robot(expected, two, q, qd, qdd, 1e-13, "two links by hand");
assert_checkequal(two.links(1).qlim, [-2 2]);
assert_checkequal(two.links(2).qlim, [-%inf %inf]);
assert_checkequal(two.links(2).B, 0.2);

// A hand-built robot is written as the builders' robot it stands for.
link1 = list("link", 0.5, %pi/2, 0.1, 0, 0, 0, 0.2, 2, [-0.25 0 0.01], diag([0.01 0.05 0.05]));
link2 = list("link", 0.4, 0, 0, 0.3, 1, 0, 0.05, 1, [0 0.02 -0.1], diag([0.02 0.02 0.004]));
hand = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
    "hand-built", "", "", list(link1, link2), 2, 0, [0 0 9.81]);
file = TMPDIR + "/hand-built.urdf";
vandra_urdf_write(hand, file);
back = vandra_urdf(file);
assert_checkequal(back.name, "hand-built");
assert_checkequal(back.links(2).joint, 1);
q = ut_random_joints(4, 2, 1);
qd = ut_random_joints(4, 2, 1.5);
qdd = ut_random_joints(4, 2, 3);
ut_same_robot(vandra_robot(hand), back, q, qd, qdd, 1e-12, "hand-built");
