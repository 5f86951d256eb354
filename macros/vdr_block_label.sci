// Internal to zrl_xcoslib. What a dynamics, arm or animation block `gui` shows of the robot it
// carries, so that a diagram says which robot each block simulates or draws: name is the
// description's item 2 where that is a text (vandra_robot's name, "PUMA 560" for
// vandra_model("puma560")), else its number of links; style puts under the block what it does
// and that name ("inverse dynamics", "PUMA 560"), leaving the box to the port labels.
function [style, name] = vdr_block_label(gui, robot, naxis)
    name = "";
    if or(type(robot) == [16 17]) then
        if execstr("item = getfield(2, robot);", "errcatch") == 0 then
            if type(item) == 10 & size(item, "*") == 1 then
                name = stripblanks(item);
            end
        end
    end
    if name == "" then
        name = msprintf("%d links", naxis);
        if naxis == 1 then
            name = "1 link";
        end
    end
    select gui
    case "VANDRA_FD" then
        computes = "forward dynamics";
    case "VANDRA_ANIM" then
        computes = "arm animation";
    case "VANDRA_FKINE" then
        computes = "tool pose";
    case "VANDRA_JACOB" then
        computes = "Jacobian";
    case "VANDRA_IKINE" then
        computes = "inverse kinematics";
    else
        computes = "inverse dynamics";
    end
    [style, lines] = vdr_block_caption(computes, name);
    name = lines(2);
endfunction
