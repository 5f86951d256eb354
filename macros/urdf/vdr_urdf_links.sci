// Internal to vandra_urdflib. The links made as by vandra_link from the rows of values, the
// reader's n x 27 matrix (row k: the 25 link parameters in vandra's order, then the lower and
// the upper joint limit), each checked as vandra_link checks it. bodies names the URDF link each
// one moves, for the warning about principal moments of inertia that no rigid body has. A URDF
// gives its angles in radians, so angles beyond 2*pi (a joint range of more than a turn) are no
// sign of degrees and raise no warning.
function links = vdr_urdf_links(prefix, values, bodies)
    fields = vdr_link_fields();
    links = list();
    for k = 1:size(values, 1)
        v = values(k, :);
        l = tlist(fields, v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9:11), ..
            matrix(v(12:20), 3, 3), v(21), v(22), v(23), v(24:25), v(26:27));
        link_prefix = msprintf("%slink %d (%s): ", prefix, k, bodies(k));
        links(k) = vdr_check_link(link_prefix, l);
        vdr_warn_moments(link_prefix, links(k).I);
    end
endfunction
