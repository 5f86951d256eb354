// Internal to zrl_xcoslib. The style of the dynamics block `gui`: its kind (ID for VANDRA_ID, FD
// for VANDRA_FD) above the name of the robot it carries, so that a diagram and the palette say
// which robot each block simulates. The name is the description's item 2 where that is a text (vandra_robot's name, "PUMA 560" for
// vandra_model("puma560")), else the number of links.
function style = vdr_block_label(gui, robot, naxis)
    kind = part(gui, length("VANDRA_") + 1:length(gui));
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
    end
    // Characters that would end the style (;), change its keys (=), be taken for a format (%) or
    // for markup (< >).
    for c = [";", "=", "%", "<", ">"]
        name = strsubst(name, c, " ");
    end
    style = "blockWithLabel;displayedLabel=" + kind + "<BR>" + name;
endfunction
