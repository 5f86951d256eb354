// Internal to zrl_xcoslib. The style of a Vandra block that shows two short lines under it
// (what the block computes or plays, and for what), leaving the box to the port labels.
// Characters that would end the style (;), change its keys (=), be taken for a format (%) or for
// markup (< >) become spaces; lines are the two as shown.
function [style, lines] = vdr_block_caption(first, second)
    lines = [first, second];
    for c = [";", "=", "%", "<", ">"]
        lines = strsubst(lines, c, " ");
    end
    style = "blockWithLabel;verticalLabelPosition=bottom;verticalAlign=top;spacing=2;" + ..
        "displayedLabel=" + lines(1) + "<BR>" + lines(2);
endfunction
