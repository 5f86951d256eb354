// Internal to vandralib. The 25 parameter slots that vandra fills from a link description made by
// vandra_link, in its order: a, alpha, d, theta, joint type, aux, offset, m, r (3), I (9, column
// by column), Jm, G, B, Tc (2).
function p = vdr_link_values(l)
    p = [l.a, l.alpha, l.d, l.theta, l.joint, l.aux, l.offset, l.m, l.r(:)', l.I(:)', l.Jm, ..
        l.G, l.B, l.Tc(:)'];
endfunction
