// <-- CLI SHELL MODE -->
// The URDF functions and vandra_payload refuse every bad input with a message that names it:
// the files the reader refuses (naming the file, its line and the joint or link at fault), the
// arguments of each function, a file that cannot be written. Word for word.
here = get_absolute_file_path("refusals.tst");
fixtures = here + "fixtures/";
arm = vandra_examples("ur5.urdf");
rob = vandra_urdf(arm);
missing = TMPDIR + "/none.urdf";
refusals = [
    // Files.
    "vandra_urdf(missing)"
    "vandra_urdf: cannot open ''" + missing + "'': No such file or directory"
    "vandra_urdf(TMPDIR)"
    "vandra_urdf: ''" + TMPDIR + "'' is not a file"
    "vandra_urdf(fixtures + ""errors/malformed.urdf"")"
    "vandra_urdf: " + fixtures + "errors/malformed.urdf:8: malformed XML: Error reading end tag."
    "vandra_urdf(fixtures + ""errors/not_a_robot.urdf"")"
    "vandra_urdf: " + fixtures + "errors/not_a_robot.urdf: no <robot> element"
    "vandra_urdf(fixtures + ""tree.urdf"")"
    "vandra_urdf: " + fixtures + "tree.urdf: the tree has 3 leaves below ''base'', so the " + ..
        "tip must be named: ''left_hand'', ''right_hand'', ''lidar''"
    "vandra_urdf(fixtures + ""errors/floating.urdf"")"
    "vandra_urdf: " + fixtures + "errors/floating.urdf:17: joint ''free'' is floating: a " + ..
        "chain holds revolute, continuous, prismatic and fixed joints only"
    "vandra_urdf(fixtures + ""errors/planar.urdf"")"
    "vandra_urdf: " + fixtures + "errors/planar.urdf:17: joint ''slab'' is planar: a chain " + ..
        "holds revolute, continuous, prismatic and fixed joints only"
    "vandra_urdf(fixtures + ""errors/mimic.urdf"")"
    "vandra_urdf: " + fixtures + "errors/mimic.urdf:17: joint ''j2'' mimics joint ''j1'': a " + ..
        "chain holds no mimic joints"
    "vandra_urdf(fixtures + ""errors/no_inertia.urdf"")"
    "vandra_urdf: " + fixtures + "errors/no_inertia.urdf:12: link ''l1'': <inertial> has no <inertia>"
    "vandra_urdf(fixtures + ""errors/no_mass.urdf"")"
    "vandra_urdf: " + fixtures + "errors/no_mass.urdf:12: link ''l1'': <inertial> has no <mass>"
    "vandra_urdf(arm, tip=""hand"")"
    "vandra_urdf: " + arm + ": the tip ''hand'' is not a link of the robot"
    "vandra_urdf(arm, root=""flange"", tip=""base_link"")"
    "vandra_urdf: " + arm + ": the tip ''base_link'' does not hang below the root ''flange''"
    // The arguments of vandra_urdf.
    "vandra_urdf()"
    "vandra_urdf: the URDF file is missing, as in vandra_urdf(vandra_examples(""ur5.urdf""))"
    "vandra_urdf(1)"
    "vandra_urdf: file must be the path of a URDF file, a single string; got 1"
    "vandra_urdf([arm, arm])"
    "vandra_urdf: file must be the path of a URDF file, a single string; got a 1x2 matrix of strings"
    "vandra_urdf(arm, ""flange"")"
    "vandra_urdf: arguments must be given by name, as in vandra_urdf(file, tip=""tool0"", dh=""standard"")"
    "vandra_urdf(arm, tp=""flange"")"
    "vandra_urdf: unknown argument tp; the arguments are file, tip, root, dh"
    "vandra_urdf(arm, tip=1)"
    "vandra_urdf: tip must be the name of a link of the file, a single string; got 1"
    "vandra_urdf(arm, root=[""a"", ""b""])"
    "vandra_urdf: root must be the name of a link of the file, a single string; got a 1x2 matrix of strings"
    "vandra_urdf(arm, dh=""other"")"
    "vandra_urdf: dh (convention) must be ""standard"" or ""modified"" (or 0 or 1); got ""other"""
    "vandra_urdf(arm, dh=2)"
    "vandra_urdf: dh (convention) must be ""standard"" or ""modified"" (or 0 or 1); got 2"
    // vandra_urdf_write.
    "vandra_urdf_write(rob)"
    "vandra_urdf_write: the robot and the file are needed, as in vandra_urdf_write(vandra_model(""puma560""), TMPDIR + ""/puma560.urdf"")"
    "vandra_urdf_write(1, missing)"
    "vandra_urdf_write: the robot must be a robot description such as vandra_model(""puma560""); got 1"
    "vandra_urdf_write(rob, 1)"
    "vandra_urdf_write: file must be the path of a URDF file, a single string; got 1"
    "vandra_urdf_write(rob, TMPDIR + ""/no folder/x.urdf"")"
    "vandra_urdf_write: cannot write ''" + TMPDIR + "/no folder/x.urdf'': there is no folder ''" + ..
        TMPDIR + "/no folder''"
    "vandra_urdf_write(rob, TMPDIR)"
    "vandra_urdf_write: cannot write ''" + TMPDIR + "'': it is a folder"
    "vandra_urdf_write(rob, missing, ""arm"")"
    "vandra_urdf_write: arguments must be given by name, as in vandra_urdf_write(rob, file, name=""my arm"")"
    "vandra_urdf_write(rob, missing, nme=""arm"")"
    "vandra_urdf_write: unknown argument nme; the arguments are rob, file, name"
    "vandra_urdf_write(rob, missing, name=1)"
    "vandra_urdf_write: name must be a single string; got 1"
    "vandra_urdf_write(rob, missing, name=""arm"" + ascii(7))"
    "vandra_urdf_write: the robot''s name holds a control character"
    // vandra_payload.
    "vandra_payload(rob)"
    "vandra_payload: the robot and the payload''s mass are needed, as in vandra_payload(vandra_model(""puma560""), 2.5, [0 0 0.1])"
    "vandra_payload(1, 2)"
    "vandra_payload: the robot must be a robot description such as vandra_model(""puma560""); got 1"
    "vandra_payload(rob, -1)"
    "vandra_payload: m (mass) must be 0 or more; got -1"
    "vandra_payload(rob, ""a"")"
    "vandra_payload: m (mass) must be a real number; got ""a"""
    "vandra_payload(rob, [1 2])"
    "vandra_payload: m (mass) must be a real number; got a 1x2 matrix"
    "vandra_payload(rob, 1, [1 2])"
    "vandra_payload: r (centre of mass) must be 3 real values; got a 1x2 matrix"
    "vandra_payload(rob, 1, [0 0 %nan])"
    "vandra_payload: r (centre of mass) must be finite; got [0,0,%nan]"
    "vandra_payload(rob, 1, [0 0 0], [1 2 3; 0 1 0; 0 0 1])"
    "vandra_payload: I (inertia) must be symmetric; got [1,2,3;0,1,0;0,0,1]"
    "vandra_payload(rob, 1, [0 0 0], [-1 1 1])"
    "vandra_payload: I (inertia) must be positive semi-definite; its principal moments are -1, 1, 1"
    "vandra_payload(rob, 1, [0 0 0], [1 2])"
    "vandra_payload: I (inertia) must be a 3x3 matrix, 6 values [Ixx Iyy Izz Ixy Iyz Ixz] or 3 principal values; got a 1x2 matrix"
    // vandra_examples.
    "vandra_examples(1)"
    "vandra_examples: name must be the name of an example file, a single string, such as ""ur5.urdf""; got 1"
    "vandra_examples(""puma.urdf"")"
    "vandra_examples: no example file ''puma.urdf''; the examples are ''ur5.urdf''"
    ];
for k = 1:2:size(refusals, "*")
    assert_checkerror(refusals(k), refusals(k + 1));
end
// Nothing was written where writing was refused.
assert_checkfalse(isfile(missing));
