// Look shared by the ZRL_* blocks: a short label inside the box and a name on every port.
function graphics = zrl_block_graphics(graphics, label, in_labels, out_labels)
    graphics.style = "blockWithLabel;displayedLabel=" + label;
    graphics.in_label = in_labels;
    graphics.out_label = out_labels;
endfunction
