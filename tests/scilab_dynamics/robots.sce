// Robot descriptions and reference dynamics shared by the vandra tests.
//   exec(<this folder> + "robots.sce", -1);

// One link description with one quantity per item, in the order of the link parameter vector:
// a, alpha, d, theta, joint type, aux, q_offset, m, r, I, Jm, G, Bm, Tc.
function l = vd_link(a, alpha, d, theta, jtype, qoff, m, r, I, Jm, G, Bm, Tc)
    l = list("link", a, alpha, d, theta, jtype, 0, qoff, m, r, I, Jm, G, Bm, Tc);
endfunction

// All values of a link description's items 2, 3, ... in one row, each item in storage order.
function v = vd_flatten(l)
    v = [];
    for k = 2:size(l)
        v = [v, matrix(l(k), 1, -1)];
    end
endfunction

// A link that only carries mass: no drive terms.
function l = vd_mass_link(a, alpha, d, theta, jtype, m, r, I)
    l = vd_link(a, alpha, d, theta, jtype, 0, m, r, I, 0, 0, 0, [0 0]);
endfunction

// The robot description typed list: items 2 to 4 are not part of the model.
function rob = vd_robot(links, dh, g)
    rob = tlist(["robot", "name", "manuf", "comment", "links", "n", "dh", "gravity"], ..
        "test robot", "", "", links, size(links), dh, g);
endfunction

// Two-link planar arm moving in the x-y plane, gravity along +y (the base accelerates upwards):
// lengths 1 and 0.8, masses 2 and 1.5, centres of mass halfway along each link.
function rob = vd_planar_arm(dh)
    I1 = diag([0.1 0.1 0.3]);
    I2 = diag([0.1 0.1 0.2]);
    if dh == 0 then
        links = list(vd_mass_link(1, 0, 0, 0, 0, 2, [-0.5 0 0], I1), ..
            vd_mass_link(0.8, 0, 0, 0, 0, 1.5, [-0.4 0 0], I2));
    else
        links = list(vd_mass_link(0, 0, 0, 0, 0, 2, [0.5 0 0], I1), ..
            vd_mass_link(1, 0, 0, 0, 0, 1.5, [0.4 0 0], I2));
    end
    rob = vd_robot(links, dh, [0 9.81 0]);
endfunction

// Lagrange's equations of that arm, one sample per row of q, qd, qdd (S x 2 each).
function tau = vd_planar_torques(q, qd, qdd)
    m1 = 2; m2 = 1.5; l1 = 1; c1 = 0.5; c2 = 0.4; I1 = 0.3; I2 = 0.2; g = 9.81;
    cos2 = cos(q(:, 2));
    M11 = m1 * c1^2 + I1 + m2 * (l1^2 + c2^2 + 2 * l1 * c2 * cos2) + I2;
    M12 = m2 * (c2^2 + l1 * c2 * cos2) + I2;
    M22 = m2 * c2^2 + I2;
    h = m2 * l1 * c2 * sin(q(:, 2));
    g1 = (m1 * c1 + m2 * l1) * g * cos(q(:, 1)) + m2 * c2 * g * cos(q(:, 1) + q(:, 2));
    g2 = m2 * c2 * g * cos(q(:, 1) + q(:, 2));
    coriolis = 2 * qd(:, 1) .* qd(:, 2) + qd(:, 2).^2;
    tau = [M11 .* qdd(:, 1) + M12 .* qdd(:, 2) - h .* coriolis + g1, ..
        M12 .* qdd(:, 1) + M22 * qdd(:, 2) + h .* qd(:, 1).^2 + g2];
endfunction

// Polar arm: joint 1 turns about the vertical base z axis, joint 2 slides radially; a point
// mass m at the slider's end, gravity along z (no torque about a vertical axis).
function rob = vd_polar_arm(dh, m, q_offset)
    Z = zeros(3, 3);
    if dh == 0 then
        links = list(vd_mass_link(0, %pi / 2, 0, 0, 0, 0, [0 0 0], Z), ..
            vd_link(0, 0, 0, 0, 1, q_offset, m, [0 0 0], Z, 0, 0, 0, [0 0]));
    else
        links = list(vd_mass_link(0, 0, 0, 0, 0, 0, [0 0 0], Z), ..
            vd_link(0, %pi / 2, 0, 0, 1, q_offset, m, [0 0 0], Z, 0, 0, 0, [0 0]));
    end
    rob = vd_robot(links, dh, [0 0 9.81]);
endfunction

// Its equations of motion; r is the slider's extension (joint 2 coordinate plus offset).
function tau = vd_polar_torques(m, r, qd, qdd)
    tau = [m * r.^2 .* qdd(:, 1) + 2 * m * r .* qd(:, 1) .* qd(:, 2), ..
        m * (qdd(:, 2) - r .* qd(:, 1).^2)];
endfunction

// Planar arm at joint angles q: the rotation of the last link and the origins of links 1 and 2
// and of the tip, in base x-y coordinates.
function [R, o2, tip] = vd_planar_pose(q)
    c = cos(q(1) + q(2)); s = sin(q(1) + q(2));
    R = [c -s; s c];
    o2 = [cos(q(1)); sin(q(1))];
    tip = o2 + 0.8 * [c; s];
endfunction

// Potential energy of a robot of revolute links in the standard convention at joint angles q,
// from its own forward kinematics: the sum of m g.p over the centres of mass, g being the
// robot's gravity item (the acceleration given to the base, so opposite to the weight).
function V = vd_potential_energy(rob, q)
    T = eye(4, 4);
    V = 0;
    for k = 1:size(rob(5))
        l = rob(5)(k);
        a = l(2); alpha = l(3); d = l(4); theta = q(k) + l(8);
        ct = cos(theta); st = sin(theta); ca = cos(alpha); sa = sin(alpha);
        T = T * [ct, -st * ca, st * sa, a * ct; st, ct * ca, -ct * sa, a * st; 0, sa, ca, d; ..
            0, 0, 0, 1];
        p = T * [matrix(l(10), 3, 1); 1];
        V = V + l(9) * matrix(rob(8), 1, 3) * p(1:3);
    end
endfunction

// z component of the planar cross product.
function z = vd_cross2(p, f)
    z = p(1) * f(2) - p(2) * f(1);
endfunction

// The call raises exactly this error (code 999 unless given), and the left-hand side keeps its
// value: no result is ever assigned on failure.
function vd_assert_refused(call, message, code)
    if argn(2) < 3 then
        code = 999;
    end
    assert_checkerror(call, message, code);
    result = "untouched";
    ierr = execstr("result = " + call, "errcatch");
    assert_checkequal(ierr, code);
    assert_checkequal(result, "untouched");
endfunction
