// <-- CLI SHELL MODE -->
// vandra_payload: a rigid payload fixed to the tool is the same robot as the file's with the
// payload hung from its tip link by a fixed joint (the reader merges it into the last body), in
// both conventions, for the example arm (identity tool) and a fixture whose tool is turned and
// shifted; a point mass at the tool point of the planar arm holds J' times its weight; a payload
// of no mass leaves the mass and the centre of mass alone.
here = get_absolute_file_path("payload.tst");
exec(here + "urdf_helpers.sce", -1);
rand("seed", 7);

// URDF's rotation of roll, pitch, yaw about the fixed x, y, z axes.
function R = pl_rpy(a)
    cx = cos(a(1)); sx = sin(a(1)); cy = cos(a(2)); sy = sin(a(2)); cz = cos(a(3)); sz = sin(a(3));
    Rx = [1 0 0; 0 cx -sx; 0 sx cx];
    Ry = [cy 0 sy; 0 1 0; -sy 0 cy];
    Rz = [cz -sz 0; sz cz 0; 0 0 1];
    R = Rz * Ry * Rx;
endfunction

function text = pl_numbers(v)
    text = strcat(msprintf("%.17g\n", v(:)), " ");
endfunction

// The file with a payload hung from link tip: mounted at (mount_xyz, mount_rpy) in the tip's
// frame, its inertial frame at (xyz, rpy) in its own, mass m and principal moments in it.
function file = pl_with_payload(source, tip, mount_xyz, mount_rpy, xyz, rpy, m, moments, file)
    lines = mgetl(source);
    last = find(stripblanks(lines) == "</robot>");
    payload = [
        "  <joint name=""payload_mount"" type=""fixed"">"
        "    <parent link=""" + tip + """/> <child link=""payload""/>"
        "    <origin xyz=""" + pl_numbers(mount_xyz) + """ rpy=""" + pl_numbers(mount_rpy) + """/>"
        "  </joint>"
        "  <link name=""payload"">"
        "    <inertial>"
        "      <origin xyz=""" + pl_numbers(xyz) + """ rpy=""" + pl_numbers(rpy) + """/>"
        "      <mass value=""" + pl_numbers(m) + """/>"
        msprintf("      <inertia ixx=""%.17g"" ixy=""0"" ixz=""0"" iyy=""%.17g"" iyz=""0"" izz=""%.17g""/>", ..
            moments(1), moments(2), moments(3))
        "    </inertial>"
        "  </link>"];
    mputl([lines(1:last - 1); payload; lines(last:$)], file);
endfunction

mount_xyz = [0.01 -0.02 0.12];
mount_rpy = [0.3 -0.6 1.1];
xyz = [0.03 0.02 -0.05];
rpy = [-0.7 0.4 0.2];
m = 2.75;
moments = [0.011 0.017 0.023];
// The payload in the tip link's frame, as vandra_payload takes it.
R_mount = pl_rpy(mount_rpy);
r = (R_mount * xyz' + mount_xyz')';
R = R_mount * pl_rpy(rpy);
I = R * diag(moments) * R';

cases = list(list(vandra_examples("ur5.urdf"), "flange"), ..
    list(here + "fixtures/fixed_joints.urdf", "tool0"));
for c = 1:size(cases)
    source = cases(c)(1);
    tip = cases(c)(2);
    file = TMPDIR + "/with payload " + string(c) + ".urdf";
    pl_with_payload(source, tip, mount_xyz, mount_rpy, xyz, rpy, m, moments, file);
    for dh = ["modified", "standard"]
        plain = vandra_urdf(source, tip=tip, dh=dh);
        loaded = vandra_urdf(file, tip=tip, dh=dh);
        carried = vandra_payload(plain, m, r, I);
        n = plain.n;
        label = msprintf("%s, %s", source, dh);
        assert_checkequal(carried.tool, plain.tool);
        assert_checkalmostequal(carried.links(n).m, plain.links(n).m + m, 1e-15);
        q = ut_random_joints(5, n, 2);
        qd = ut_random_joints(5, n, 1.5);
        qdd = ut_random_joints(5, n, 3);
        ut_same_robot(loaded, carried, q, qd, qdd, 1e-12, label);
        for k = 1:n - 1
            assert_checkequal(carried.links(k), plain.links(k));
        end
    end
end
// The fixture's tool is not the identity: the tool transform carried r and I.
fixture = vandra_urdf(here + "fixtures/fixed_joints.urdf", tip="tool0");
assert_checktrue(max(abs(fixture.tool - eye(4, 4))) > 0.1);

// A point mass at the tool point of the planar arm (gravity along -y): the torques that hold it
// are J' times its weight, J the Jacobian of the tool point.
arm = vandra_robot(vandra_model("planar2"), tool=[eye(3, 3), [0.1; 0.05; 0]; 0 0 0 1]);
q = [0.4 -0.9];
carried = vandra_payload(arm, 1.5);
bare = arm;
bare.tool = eye(4, 4);
J = vandra_jacobian(bare, q);
lever = arm.base(1:3, 1:3) * (vandra_fkine(bare, q)(1:3, 1:3) * arm.tool(1:3, 4));
J_tool = J(1:3, :) + [-lever(2) * J(6, :); lever(1) * J(6, :); 0 * J(6, :)];
weight = 1.5 * [0; 9.81; 0];
assert_checkalmostequal(vandra_gravity(carried, q) - vandra_gravity(arm, q), (J_tool' * weight)', ..
    1e-12, 1e-12);

// No mass: the robot as it was, or only the inertia added; forms of I; a hand-built robot.
puma = vandra_model("puma560");
assert_checkequal(vandra_payload(puma, 0), puma);
assert_checkequal(vandra_payload(puma, 0, [0.1 0.2 0.3]), puma);
spun = vandra_payload(puma, 0, [0 0 0], [0.01 0.02 0.03]);
assert_checkequal(spun.links(6).m, puma.links(6).m);
assert_checkequal(spun.links(6).r, puma.links(6).r);
assert_checkequal(spun.links(6).I, puma.links(6).I + diag([0.01 0.02 0.03]));
six = vandra_payload(puma, 1, [0 0 0.1], [0.01 0.02 0.03 0.001 0.002 0.003]);
full = vandra_payload(puma, 1, [0 0 0.1], [0.01 0.001 0.003; 0.001 0.02 0.002; 0.003 0.002 0.03]);
assert_checkequal(six, full);
assert_checkequal(vandra_payload(puma, 1, [0; 0; 0.1]), vandra_payload(puma, 1, [0 0 0.1]));
hand = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], "", ..
    "", "", list(list("link", 1, 0, 0, 0, 0, 0, 0, 2, [-0.5 0 0], diag([0 0.1 0.1]))), 1, 0, [0 9.81 0]);
assert_checkequal(vandra_payload(hand, 2).links(1).r, [-0.25 0 0]);
assert_checkequal(vandra_payload(hand, 2).links(1).m, 4);
