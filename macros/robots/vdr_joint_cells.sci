// Internal to vandralib. The geometry row of link k for the displays: type, a, alpha, d, theta,
// offset, mass, the joint variable shown as q<k> in its place (theta of a revolute joint, d of
// a prismatic one, whose stored values vandra does not read).
function cells = vdr_joint_cells(k, l)
    types = ["revolute", "prismatic"];
    cells = [string(k), types(l.joint + 1), vdr_text(l.a), vdr_text(l.alpha), vdr_text(l.d), ..
        vdr_text(l.theta), vdr_text(l.offset), vdr_text(l.m)];
    cells(6 - l.joint) = "q" + string(k);
endfunction
