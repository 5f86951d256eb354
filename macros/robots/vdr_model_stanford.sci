// Internal to vandralib. The Stanford arm: six joints, the third prismatic (the boom slides
// through the shoulder), a spherical wrist; standard Denavit-Hartenberg form (vandra_model
// derives the modified form). Units: m, rad, kg, kg m^2. No drive parameters.
//
// Sources:
// [P72] R. P. Paul, "Modelling, trajectory calculation and servoing of a computer controlled
//       arm", Stanford Artificial Intelligence Laboratory, Memo AIM-177, 1972: the link frames
//       and kinematic parameters of the arm (d1, d2, d6, the twists, and joint 3's fixed angle).
// [P81] R. P. Paul, "Robot Manipulators: Mathematics, Programming, and Control", MIT Press,
//       1981, chapter 6 (dynamics), the tables of the Stanford manipulator's link masses,
//       centres of mass (given there in cm) and moments of inertia about the centre of mass
//       along the link frame's axes.
// Joint limits: none; no joint ranges are taken from the sources above.
function [links, gravity, name, manufacturer, comment] = vdr_model_stanford()
    hp = %pi / 2;
    mass = [9.29, 5.01, 4.25, 1.08, 0.63, 0.51];  // [P81]
    com = [0  0.0175  -0.1105                     // [P81], in the standard link frames
           0  -0.1054  0
           0  0        -0.6447
           0  0.0092   -0.0054
           0  0.0566   0.1554
           0  0        0.1554];
    //          Ixx     Iyy     Izz     [P81], about the centre of mass
    moments = [0.276   0.255   0.071
               0.108   0.018   0.100
               2.51    2.51    0.006
               0.002   0.001   0.001
               0.003   0.003   0.0004
               0.013   0.013   0.0003];
    links = list();
    // [P72]: twist, offset; joint 3 slides along z of frame 2 at the fixed angle -90 degrees.
    links(1) = vandra_link(alpha=-hp, d=0.412, m=mass(1), r=com(1, :), I=moments(1, :));
    links(2) = vandra_link(alpha=hp, d=0.154, m=mass(2), r=com(2, :), I=moments(2, :));
    links(3) = vandra_link(joint="prismatic", theta=-hp, m=mass(3), r=com(3, :), ..
        I=moments(3, :));
    links(4) = vandra_link(alpha=-hp, m=mass(4), r=com(4, :), I=moments(4, :));
    links(5) = vandra_link(alpha=hp, m=mass(5), r=com(5, :), I=moments(5, :));
    links(6) = vandra_link(d=0.263, m=mass(6), r=com(6, :), I=moments(6, :));
    gravity = [0 0 9.81];  // the base z axis points up
    name = "Stanford arm";
    manufacturer = "";
    comment = "geometry: Paul 1972 (AIM-177); masses and inertias: Paul 1981";
endfunction
