// A six-axis industrial arm, the bundled PUMA 560 without its drives, as a hand-built vandra
// robot description: plain lists of items written out one by one (the form vandra took before
// the builders), with the numbers of vandra_model("puma560").
//   exec("<this folder>/six_axis_arm.sce", -1); rob = six_axis_arm();
// Units: m, kg, kg m^2; gravity along the base z axis, upwards.

function rob = six_axis_arm()
    puma = vandra_model("puma560");
    links = list();
    for k = 1:6
        l = puma.links(k);
        // one quantity per item: a, alpha, d, theta, joint type (revolute), aux, q_offset,
        // m, r, I, Jm, G, Bm, Tc
        links(k) = list("link", l.a, l.alpha, l.d, 0, 0, 0, 0, l.m, l.r, l.I, 0, 0, 0, [0 0]);
    end
    rob = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
        "six-axis arm", "", "PUMA 560 geometry and inertial parameters", links, 6, 0, ..
        puma.gravity);
endfunction
