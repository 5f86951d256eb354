// Shared by the Scilab tests of the conversion commands: the command tables, reference rotations
// written from the elementary rotations, and short checks.

// Each angle convention: building command, extraction command, reference rotation.
zrl_conventions = ["zrl_c_zyz2tr", "zrl_c_tr2zyz", "zyz"
                   "zrl_c_rpy2tr", "zrl_c_tr2rpy", "rpy"
                   "zrl_c_eul2tr", "zrl_c_tr2eul", "eul"];
zrl_angle_builders = zrl_conventions(:, 1);
zrl_extractors = zrl_conventions(:, 2);
zrl_builders = [zrl_angle_builders; "zrl_c_xyz2tr"];

// The command registered under name, as a value that can be called.
function f = zrl_command(name)
    execstr("f = " + name + ";");
endfunction

function R = zrl_rx(a)
    R = [1 0 0; 0 cos(a) -sin(a); 0 sin(a) cos(a)];
endfunction
function R = zrl_ry(a)
    R = [cos(a) 0 sin(a); 0 1 0; -sin(a) 0 cos(a)];
endfunction
function R = zrl_rz(a)
    R = [cos(a) -sin(a) 0; sin(a) cos(a) 0; 0 0 1];
endfunction

// Rotation of one angle triple (radians) in a convention, as products of elementary turns.
function R = zrl_reference_rotation(convention, a)
    select convention
    case "zyz" then
        R = zrl_rz(a(1)) * zrl_ry(a(2)) * zrl_rz(a(3));
    case "rpy" then
        R = zrl_rz(a(1)) * zrl_ry(a(2)) * zrl_rx(a(3));
    case "eul" then
        R = zrl_rx(a(1)) * zrl_ry(a(2)) * zrl_rz(a(3));
    end
endfunction

// Block k (from 1) of a stack of square blocks of size m placed side by side.
function B = zrl_block(S, m, k)
    B = S(:, m * (k - 1) + 1 : m * k);
endfunction

// Expects a Scilab error 999 with exactly this message (no trailing newline).
function zrl_check_refused(instr, message)
    assert_checkerror(instr, message, 999);
endfunction

// Runs a table of refusals: each row is [call, message], with "%s" standing for the command.
function zrl_check_refusals(commands, table)
    for ic = 1:size(commands, "*")
        for ik = 1:size(table, 1)
            one_call = strsubst(table(ik, 1), "%s", commands(ic));
            zrl_check_refused(one_call, strsubst(table(ik, 2), "%s", commands(ic)));
        end
    end
endfunction
