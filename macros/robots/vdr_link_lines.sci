// Internal to vandralib. The display of one link (made by vandra_link or read from a robot):
// four lines, and a fifth with the joint limits when it has any.
function text_lines = vdr_link_lines(l, k)
    cells = vdr_joint_cells(k, l);
    text_lines = ["  " + cells(2) + " link: a = " + cells(3) + ", alpha = " + cells(4) + ..
        ", d = " + cells(5) + ", theta = " + cells(6) + ", offset = " + cells(7)
        "  mass m = " + cells(8) + ", centre of mass r = " + vdr_text(l.r)
        "  inertia I = " + vdr_text(l.I)
        "  drive: Jm = " + vdr_text(l.Jm) + ", G = " + vdr_text(l.G) + ", B = " + ..
        vdr_text(l.B) + ", Tc = " + vdr_text(l.Tc)];
    if or(abs(l.qlim) < %inf) then
        text_lines($ + 1) = "  joint limits qlim = " + vdr_text(l.qlim);
    end
endfunction
