// Internal to vandralib. A SCARA-type arm: two revolute joints about vertical axes, a vertical
// slide (prismatic) and a wrist roll about the same vertical axis; standard Denavit-Hartenberg
// form (vandra_model derives the modified form), every twist 0. Units: m, rad, kg, kg m^2.
//
// Links 1 and 2 are the two-link arm whose numbers are used in
// [SSVO] B. Siciliano, L. Sciavicco, L. Villani and G. Oriolo, "Robotics: Modelling, Planning
//        and Control", Springer, 2009, section 7.3.3 (two-link planar arm): link lengths
//        a1 = a2 = 1 m, centres of mass l1 = l2 = 0.5 m from the joint, masses 50 kg, moments
//        of inertia about the centre of mass 10 kg m^2 about the joint axis, gear ratios
//        kr = 100 and motor inertias Im = 0.01 kg m^2. In this horizontal arm only the moment
//        about the vertical axis acts; the tensor is that of a slender link along x (Iyy = Izz,
//        Ixx = 0). The motors' own masses of that example are not modelled.
// Links 3 and 4 (the slide and the roll) are not taken from a publication: their values are
// chosen for this model, a 2 kg slide whose centre of mass lies 0.2 m below its frame and a
// 1 kg roll, without drives.
// Joint limits: none; the source of links 1 and 2 gives no ranges (its arm turns freely), and
// the slide and the roll are not a published arm.
function [links, gravity, name, manufacturer, comment] = vdr_model_scara()
    rod = [0 10 10];  // [SSVO]: 10 kg m^2 about the vertical axis, slender link along x
    links = list();
    links(1) = vandra_link(a=1, m=50, r=[-0.5 0 0], I=rod, Jm=0.01, G=100);  // [SSVO]
    links(2) = vandra_link(a=1, m=50, r=[-0.5 0 0], I=rod, Jm=0.01, G=100);  // [SSVO]
    links(3) = vandra_link(joint="prismatic", m=2, r=[0 0 -0.2], I=[0.027 0.027 0.001]);
    links(4) = vandra_link(m=1, r=[0 0 0.02], I=[0.002 0.002 0.001]);
    gravity = [0 0 9.81];  // the base z axis points up, along every joint axis
    name = "SCARA-type arm";
    manufacturer = "";
    comment = "links 1 and 2: Siciliano, Sciavicco, Villani and Oriolo 2009, section 7.3.3";
endfunction
