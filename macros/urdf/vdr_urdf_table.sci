// Internal to vandra_urdflib. The n x 27 matrix that the URDF writer takes, from the links of a
// robot read by vdr_read_robot: row k the 25 link parameters in vandra's order, then the joint
// limits.
function values = vdr_urdf_table(links)
    values = [];
    for k = 1:size(links)
        values(k, :) = [vdr_link_values(links(k)), links(k).qlim];
    end
endfunction
