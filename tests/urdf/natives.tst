// <-- CLI SHELL MODE -->
// The URDF commands in a real Scilab: the example arm read in both conventions, its outputs,
// a document written, saved under a name in UTF-8 and read back, the refusals.
here = get_absolute_file_path("natives.tst");
arm = here + "../../urdf/examples/ur5.urdf";

[L, B, T, N] = vdr_urdf_read(arm);
assert_checkequal(size(L), [6 27]);
assert_checkequal(N(1:3), ["ur5"; "base_link"; "flange"]);
assert_checkequal(N(4:9)', ["shoulder_pan_joint" "shoulder_lift_joint" "elbow_joint" ..
    "wrist_1_joint" "wrist_2_joint" "wrist_3_joint"]);
assert_checkequal(size(N), [15 1]);
assert_checkalmostequal(B, eye(4, 4), 0, 1e-15);
assert_checkalmostequal(T, eye(4, 4), 0, 1e-15);
// The maker's table, in the standard convention.
S = vdr_urdf_read(arm, "", "", 0);
assert_checkalmostequal(S(:, 1)', [0 -0.425 -0.39225 0 0 0], 0, 1e-15);
assert_checkalmostequal(S(:, 3)', [0.089159 0 0 0.10915 0.09465 0.0823], 0, 1e-15);
assert_checkalmostequal(S(:, 2)', [%pi/2 0 0 %pi/2 -%pi/2 0], 0, 1e-15);
assert_checkequal(S(:, 8)', [3.7 8.393 2.275 1.219 1.219 0.1879]);
assert_checkequal(S(3, 26:27), [-%pi %pi]);
// A bare call gives the links.
vdr_urdf_read(arm, "base_link", "wrist_3_link", 1);
assert_checkequal(size(ans), [6 27]);

// Written, saved in a folder of a name in UTF-8, read back.
text = vdr_urdf_write(S, 0, B, T, "ur5 again");
assert_checkequal(size(text), [1 1]);
assert_checktrue(strindex(text, "<robot name=""ur5 again"">") > 0);
folder = TMPDIR + "/été €";
mkdir(folder);
mputl(text, folder + "/ur5 again.urdf");
[S2, B2, T2, N2] = vdr_urdf_read(folder + "/ur5 again.urdf", "", "", 0);
assert_checkequal(N2(1:3), ["ur5 again"; "base_link"; "tool0"]);
assert_checkalmostequal(S2(:, [1 2 3 7]), S(:, [1 2 3 7]), 0, 1e-12);
assert_checkequal(S2(:, [8 26 27]), S(:, [8 26 27]));

// Refusals.
assert_checkerror("vdr_urdf_read(1)", "vdr_urdf_read: argument 1 must be a text (the URDF file)");
assert_checkerror("vdr_urdf_read(arm, """", """", 2)", ..
    "vdr_urdf_read: argument 4 must be 0 (standard DH) or 1 (modified DH)");
missing = TMPDIR + "/none.urdf";
assert_checkerror("vdr_urdf_read(missing)", ..
    "vdr_urdf_read: cannot open ''" + missing + "'': No such file or directory");
assert_checkerror("vdr_urdf_read(arm, """", ""hand"")", ..
    "vdr_urdf_read: " + arm + ": the tip ''hand'' is not a link of the robot");
S(1, 8) = -1;
assert_checkerror("vdr_urdf_write(S, 0, B, T)", "vdr_urdf_write: link 1 has a negative mass");
assert_checkerror("vdr_urdf_write(S, 0, B)", ..
    "vdr_urdf_write: Wrong number of input argument(s): 4 to 5 expected.");
