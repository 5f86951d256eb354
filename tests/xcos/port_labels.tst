// The names on the ZRL_* blocks' ports, by their text: port k of a constructor block is the k-th
// value of its conversion, port k of an extraction block the k-th angle it gives. Each angle's
// name gives the axis it turns about, and the conversion commands must agree with it: the angle
// alone builds the elementary turn about that axis.
// Runs after the add-on's loader; needs no simulator.

loadXcosLibs();

angles_zyz = ["a1 (z)"; "a2 (y)"; "a3 (z)"];
angles_rpy = ["roll (z)"; "pitch (y)"; "yaw (x)"];
angles_xyz = ["a1 (x)"; "a2 (y)"; "a3 (z)"];
position = ["x"; "y"; "z"];

// gui, input port names, output port names, the command of its conversion
blocks = list( ..
    list("ZRL_ZYZ2TR", angles_zyz, "T", "zrl_c_zyz2tr"), ..
    list("ZRL_RPY2TR", angles_rpy, "T", "zrl_c_rpy2tr"), ..
    list("ZRL_EUL2TR", angles_xyz, "T", "zrl_c_eul2tr"), ..
    list("ZRL_XYZ2TR", position, "T", "zrl_c_xyz2tr"), ..
    list("ZRL_T2ZYZ", "T", angles_zyz, "zrl_c_tr2zyz"), ..
    list("ZRL_T2RPY", "T", angles_rpy, "zrl_c_tr2rpy"), ..
    list("ZRL_T2EUL", "T", angles_xyz, "zrl_c_tr2eul"));

for k = 1:size(blocks)
    [gui, in_names, out_names] = blocks(k)(1:3);
    execstr("b = " + gui + "(""define"");");
    assert_checkequal(b.graphics.in_label, in_names);
    assert_checkequal(b.graphics.out_label, out_names);
end

// The elementary turns, written out.
function R = pl_turn(axis, a)
    c = cos(a);
    s = sin(a);
    select axis
    case "x" then
        R = [1 0 0; 0 c -s; 0 s c];
    case "y" then
        R = [c 0 s; 0 1 0; -s 0 c];
    case "z" then
        R = [c -s 0; s c 0; 0 0 1];
    end
endfunction

// One angle at 0.3, the others 0: a turn about the axis in the angle's name. One coordinate at
// 2, the others 0: a shift along the axis of that name.
for k = 1:4
    in_names = blocks(k)(2);
    command = blocks(k)(4);
    execstr("build = " + command + ";");
    for port = 1:3
        values = zeros(1, 3);
        name = in_names(port);
        if command == "zrl_c_xyz2tr" then
            values(port) = 2;
            shift = zeros(3, 1);
            shift(find(["x" "y" "z"] == name)) = 2;
            assert_checkequal(build(values), [eye(3, 3), shift; 0 0 0 1]);
        else
            values(port) = 0.3;
            axis = part(name, length(name) - 1);   // the letter in "(z)"
            T = build(values);
            assert_checkalmostequal(T(1:3, 1:3), pl_turn(axis, 0.3), 0, 1e-15);
        end
    end
end
