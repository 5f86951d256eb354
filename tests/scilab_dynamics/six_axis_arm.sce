// A six-axis industrial arm (PUMA 560 geometry) as a hand-built vandra robot description: the
// tests' reference for the built-in model, written out item by item.
//   exec("<this folder>/six_axis_arm.sce", -1); rob = six_axis_arm();
//
// Geometry: standard Denavit-Hartenberg parameters of the PUMA 560. Masses, centres of mass and
// inertia tensors about the centre of mass: the values measured and published by B. Armstrong,
// O. Khatib and J. Burdick, "The explicit dynamic model and inertial parameters of the PUMA 560
// arm", Proc. IEEE Int. Conf. on Robotics and Automation, 1986, pp. 510-518, expressed in the
// link frames below (link 1 has only its inertia about the first joint axis, the y axis of its
// frame). Drive terms (motor inertia, gearing, friction) are left out: rigid-body dynamics only.
// Units: m, kg, kg m^2; gravity along the base z axis, upwards.

function rob = six_axis_arm()
    //      a        alpha   d
    dh = [0       %pi/2   0
        0.4318  0       0
        0.0203  -%pi/2  0.15005
        0       %pi/2   0.4318
        0       -%pi/2  0
        0       0       0];
    mass = [0 17.4 4.8 0.82 0.34 0.09];
    com = [0 0 0
        -0.3638 0.006 0.2275
        -0.0203 -0.0141 0.070
        0 0.019 0
        0 0 0
        0 0 0.032];
    //       Ixx      Iyy      Izz
    inertia = [0      0.35     0
        0.13     0.524    0.539
        0.066    0.086    0.0125
        1.8e-3   1.3e-3   1.8e-3
        0.3e-3   0.4e-3   0.3e-3
        0.15e-3  0.15e-3  0.04e-3];
    links = list();
    for k = 1:6
        // one quantity per item: a, alpha, d, theta, joint type (revolute), aux, q_offset,
        // m, r, I, Jm, G, Bm, Tc
        links(k) = list("link", dh(k, 1), dh(k, 2), dh(k, 3), 0, 0, 0, 0, mass(k), com(k, :), ..
            diag(inertia(k, :)), 0, 0, 0, [0 0]);
    end
    rob = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
        "six-axis arm", "", "PUMA 560 geometry and inertial parameters", links, 6, 0, [0 0 9.81]);
endfunction
