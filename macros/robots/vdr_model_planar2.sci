// Internal to vandralib. The planar two-link arm with all of each link's mass at its far end (a
// point mass, no inertia about its centre), moving in a vertical plane, without drives; standard
// Denavit-Hartenberg form (vandra_model derives the modified form): both frames sit at the far
// ends of the links, so the masses sit at their origins. The arm of
// [C05] J. J. Craig, "Introduction to Robotics: Mechanics and Control", 3rd ed., Pearson
//       Prentice Hall, 2005, section 6.7 (two-link planar manipulator with point masses at the
//       distal ends of the links), whose closed-form equations of motion it satisfies,
// with unit lengths l1 = l2 = 1 m and unit masses m1 = m2 = 1 kg (the source gives symbols only).
// Joint limits: none; the textbook arm turns freely.
function [links, gravity, name, manufacturer, comment] = vdr_model_planar2()
    links = list(vandra_link(a=1, m=1), vandra_link(a=1, m=1));
    gravity = [0 9.81 0];  // the plane of motion is x-y, with y up
    name = "planar two-link arm";
    manufacturer = "";
    comment = "point masses at the link ends (Craig 2005, section 6.7)";
endfunction
