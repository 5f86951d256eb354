// Internal to vandra_graphicslib. A new figure for the arm m (vdr_arm_model), named after it,
// with its axes.
function f = vdr_arm_figure(m)
    f = scf(max([winsid(), -1]) + 1);
    f.figure_name = "Vandra: " + vdr_arm_title(m);
    f.background = color("white");
    f.axes_size = [760 640];
endfunction
