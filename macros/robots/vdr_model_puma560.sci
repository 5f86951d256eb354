// Internal to vandralib. The PUMA 560, a six-axis industrial arm, in standard Denavit-Hartenberg
// form (vandra_model derives the modified form). Units: m, rad, kg, kg m^2; drive parameters on
// the motor side (N m s/rad, N m), which vandra reflects through the gear ratio.
//
// Sources:
// [AKB] B. Armstrong, O. Khatib and J. Burdick, "The explicit dynamic model and inertial
//       parameters of the PUMA 560 arm", Proc. IEEE Int. Conf. on Robotics and Automation,
//       San Francisco, 1986, pp. 510-518: the tables of measured link masses, centres of mass
//       and moments of inertia about the centre of mass (principal axes along the link frame's
//       axes), here re-expressed in the standard frames below. Link 1 was measured only about its
//       joint axis (the y axis of frame 1): its mass does not act on any joint torque, and its
//       three moments (0, 0.35, 0) are not those of a rigid body. The moments of link 3 break the
//       triangle inequality as published (0.086 > 0.066 + 0.0125); they are kept as published.
// [CA]  "A search for consensus among model parameters reported for the PUMA 560 robot",
//       Proc. IEEE Int. Conf. on Robotics and Automation, San Diego, 1994, pp. 1608-1613: the
//       kinematic parameters (its table of link lengths and offsets) and the drive parameters
//       (its tables of motor inertia, gear ratio, and of viscous and Coulomb friction referred
//       to the motor).
// [CA2] "A meta-study of PUMA 560 dynamics: a critical appraisal of literature data", Robotica,
//       vol. 13, no. 3, 1995, pp. 253-258: the same consensus values of the drive parameters.
// [FGL] K. S. Fu, R. C. Gonzalez and C. S. G. Lee, "Robotics: Control, Sensing, Vision, and
//       Intelligence", McGraw-Hill, 1987, table 2.1 (PUMA robot arm link coordinate
//       parameters): the joint ranges of Unimation's PUMA 560, -160..160, -225..45, -45..225,
//       -110..170, -100..100 and -266..266 degrees. In this model's frames joints 2 and 3 turn
//       the other way (positive q2 raises the upper arm, which lies forward along x at q2 = 0,
//       the forearm then pointing up), so their ranges change sign: -45..225 degrees, centred
//       on the upper arm upright, and -225..45 degrees, centred on the stretched elbow (q3 =
//       -90 degrees).
// These are the numbers of the tests' hand-built arm (tests/scilab_dynamics/six_axis_arm.sce) and
// of bench/puma560.*, with the drives added.
function [links, gravity, name, manufacturer, comment] = vdr_model_puma560()
    hp = %pi / 2;
    //        a [CA]   alpha    d [CA]
    geometry = [0       hp      0
                0.4318  0       0
                0.0203  -hp     0.15005
                0       hp      0.4318
                0       -hp     0
                0       0       0];
    mass = [0, 17.4, 4.8, 0.82, 0.34, 0.09];  // [AKB]; link 1 unmeasured, immaterial
    com = [0        0        0             // [AKB], in the standard link frames
           -0.3638  0.006    0.2275
           -0.0203  -0.0141  0.070
           0        0.019    0
           0        0        0
           0        0        0.032];
    //          Ixx      Iyy      Izz      [AKB], about the centre of mass
    moments = [0        0.35     0         // about joint 1's axis only
               0.13     0.524    0.539
               0.066    0.086    0.0125
               1.8e-3   1.3e-3   1.8e-3
               0.3e-3   0.4e-3   0.3e-3
               0.15e-3  0.15e-3  0.04e-3];
    Jm = [200e-6, 200e-6, 200e-6, 33e-6, 33e-6, 33e-6];            // [CA], [CA2]
    G = [62.6111, 107.815, 53.7063, 76.0364, 71.923, 76.686];       // [CA], [CA2], magnitudes
    B = [1.48e-3, 0.817e-3, 1.38e-3, 71.2e-6, 82.6e-6, 36.7e-6];    // [CA], [CA2]
    Tc = [0.395     -0.435                                          // [CA], [CA2]: at positive,
          0.126     -0.071                                          // at negative velocity
          0.132     -0.105
          11.2e-3   -16.9e-3
          9.26e-3   -14.5e-3
          3.96e-3   -10.5e-3];
    limits = [-160 160; -45 225; -225 45; -110 170; -100 100; -266 266] * %pi / 180;  // [FGL]
    links = list();
    for k = 1:6
        links(k) = vandra_link(a=geometry(k, 1), alpha=geometry(k, 2), d=geometry(k, 3), ..
            m=mass(k), r=com(k, :), I=moments(k, :), Jm=Jm(k), G=G(k), B=B(k), Tc=Tc(k, :), ..
            qlim=limits(k, :));
    end
    gravity = [0 0 9.81];  // the base z axis points up
    name = "PUMA 560";
    manufacturer = "Unimation";
    comment = "inertial parameters: Armstrong, Khatib and Burdick 1986; geometry and drives: " + ..
        "the consensus values of ICRA 1994; joint ranges: Fu, Gonzalez and Lee 1987";
endfunction
