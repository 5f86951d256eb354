// Internal to zrl_xcoslib. The ports of the arm blocks for a robot of naxis joints, rows
// [rows cols]: VANDRA_FKINE q -> T (4 x 4), VANDRA_JACOB q -> J (6 x naxis), VANDRA_IKINE
// T (4 x 4), q0 -> q, ok (1 x 1).
function [in_sizes, out_sizes] = vdr_arm_block_ports(gui, naxis)
    select gui
    case "VANDRA_FKINE" then
        in_sizes = [naxis 1];
        out_sizes = [4 4];
    case "VANDRA_JACOB" then
        in_sizes = [naxis 1];
        out_sizes = [6 naxis];
    else
        in_sizes = [4 4; naxis 1];
        out_sizes = [naxis 1; 1 1];
    end
endfunction
