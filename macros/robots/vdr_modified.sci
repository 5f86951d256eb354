// Internal to vandralib. The same physical arm in the modified Denavit-Hartenberg convention,
// from its links in the standard one. Standard frame i sits at the far end of link i, modified
// frame i on joint i's axis: standard frame i is modified frame i moved by Tx(a_i) Rx(alpha_i).
// So modified link i takes the length and twist of standard link i-1 (0 for the first), keeps
// d, theta, the joint and the drive, and has its centre of mass and inertia re-expressed:
// r' = Rx(alpha_i) r + [a_i 0 0], I' = Rx(alpha_i) I Rx(alpha_i)'.
function modified = vdr_modified(links)
    modified = links;
    previous_a = 0;
    previous_alpha = 0;
    for k = 1:size(links)
        l = links(k);
        c = cos(l.alpha);
        s = sin(l.alpha);
        Rx = [1 0 0; 0 c -s; 0 s c];
        m = l;
        m.a = previous_a;
        m.alpha = previous_alpha;
        m.r = (Rx * l.r' + [l.a; 0; 0])';
        turned = Rx * l.I * Rx';
        m.I = (turned + turned') / 2;
        modified(k) = m;
        previous_a = l.a;
        previous_alpha = l.alpha;
    end
endfunction
