// <-- CLI SHELL MODE -->
// vandra_urdf against Orocos KDL's own path through the same files: the example arm and the
// fixtures (axes along x, y, z and skew, rpy origins, parallel, intersecting and coincident
// axes, prismatic joints, fixed joints before, between and after the joints, chains of a tree),
// read in both conventions, give the tip pose (vandra_fkine, with base and tool), the torques
// and the mass matrices that kdl_parser's tree gives (values written by kdl_values.cpp,
// ZRL_URDF_KDL_VALUES), with gravity along -z of the root link. Then what the robot holds besides.
here = get_absolute_file_path("import.tst");
exec(here + "urdf_helpers.sce", -1);
exec(getenv("ZRL_URDF_KDL_VALUES"), -1);

for c = 1:size(zrl_kdl_chains)
    chain = zrl_kdl_chains(c);
    for dh = ["modified", "standard"]
        label = msprintf("%s %s -> %s, %s", chain.file, chain.root, chain.tip, dh);
        if chain.root == "" then
            rob = vandra_urdf(chain.file, tip=chain.tip, dh=dh);
        else
            rob = vandra_urdf(chain.file, root=chain.root, tip=chain.tip, dh=dh);
        end
        assert_checkequal(rob.dh, bool2s(dh == "modified"));
        assert_checkequal(rob.n, size(chain.q, 2));
        ut_expect_close(chain.poses, vandra_fkine(rob, chain.q), 1e-12, label + ", tip pose");
        // KDL models no joint friction.
        rigid = vandra_nofriction(rob, "all");
        tau = vandra(rigid, chain.q, chain.qd, chain.qdd);
        ut_expect_close(chain.tau, tau, 1e-10, label + ", torques");
        ut_expect_close(chain.mass, vandra_inertia(rob, chain.q), 1e-10, label + ", mass matrix");
    end
end

// The installed example is the file of the sources.
arm = vandra_examples("ur5.urdf");
assert_checkequal(mgetl(arm), mgetl(here + "../../urdf/examples/ur5.urdf"));
assert_checkequal(vandra_examples() + "ur5.urdf", arm);

// Names, limits, drives and what the robot says of its origin.
[rob, joints, bodies] = vandra_urdf(arm);
assert_checkequal(typeof(rob), "robot");
assert_checkequal(rob.name, "ur5");
assert_checkequal(rob.manufacturer, "");
assert_checkequal(joints', ["shoulder_pan_joint", "shoulder_lift_joint", "elbow_joint", ..
    "wrist_1_joint", "wrist_2_joint", "wrist_3_joint"]);
assert_checkequal(bodies', ["shoulder_link", "upper_arm_link", "forearm_link", "wrist_1_link", ..
    "wrist_2_link", "wrist_3_link"]);
assert_checkequal(rob.comment, "read from ur5.urdf, base_link to flange; joints " + ..
    strcat(joints, ", "));
assert_checkequal(rob.links(1).qlim, [-2 * %pi, 2 * %pi]);
assert_checkequal(rob.links(3).qlim, [-%pi, %pi]);
assert_checkequal(rob.gravity, [0 0 9.81]);
for k = 1:6
    assert_checkequal([rob.links(k).Jm, rob.links(k).G, rob.links(k).B, rob.links(k).Tc], ..
        [0 1 0 0 0]);
end
// The maker's DH table, in the standard convention, with identity base and tool: its zeros are
// zeros, not the rounding of the fit (6e-17 for a cosine of pi/2), in either convention.
ur5 = vandra_urdf(arm, dh="standard");
table = [];
for k = 1:6
    table(k, :) = [ur5.links(k).a, ur5.links(k).alpha, ur5.links(k).d, ur5.links(k).offset];
end
maker = [0 %pi/2 0.089159 0; -0.425 0 0 0; -0.39225 0 0 0; 0 %pi/2 0.10915 0; ..
    0 -%pi/2 0.09465 0; 0 0 0.0823 0];
assert_checkalmostequal(table, maker, 0, 1e-15);
assert_checkequal(table(maker == 0), maker(maker == 0));
assert_checkequal(ur5.base, eye(4, 4));
assert_checkequal(ur5.tool, eye(4, 4));
ur5m = vandra_urdf(arm);
assert_checkequal([ur5m.base, ur5m.tool], [eye(4, 4), eye(4, 4)]);

// Friction of <dynamics>: viscous damping and symmetric Coulomb friction, unit gear ratio; a
// continuous joint has no limits. The base is turned, and gravity is [0 0 9.81] in the root's
// frame: in the base frame it is turned with it.
axes = vandra_urdf(here + "fixtures/general_axes.urdf");
assert_checkequal([axes.links(2).B, axes.links(2).Tc, axes.links(2).G], [0.5 0.3 -0.3 1]);
assert_checkequal([axes.links(4).B, axes.links(4).Tc, axes.links(3).B], [0.1 0 0 0]);
assert_checkequal(axes.links(1).qlim, [-2 2.5]);
assert_checkequal(axes.links(2).qlim, [-%inf %inf]);
assert_checkalmostequal(axes.base(1:3, 1:3) * axes.gravity', [0; 0; 9.81], 0, 1e-14);
assert_checktrue(abs(axes.gravity(3) - 9.81) > 1);

// The same chain in both conventions is the same robot. Paths expand as Scilab's file functions
// expand them.
q = ut_random_joints(4, 6, 2);
qd = ut_random_joints(4, 6, 1.5);
qdd = ut_random_joints(4, 6, 3);
ut_same_robot(vandra_urdf(arm, dh="standard"), vandra_urdf(arm, dh=1), q, qd, qdd, 1e-12, ..
    "ur5, standard and modified");
copyfile(arm, TMPDIR + "/ur5 copy.urdf");
copied = vandra_urdf("TMPDIR/ur5 copy.urdf");
assert_checkequal(copied.links, rob.links);
assert_checkequal(part(copied.comment, 1:29), "read from ur5 copy.urdf, base");
