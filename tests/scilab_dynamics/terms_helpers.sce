// Shared by the tests of the equation-of-motion, forward-dynamics and kinematics commands: the
// arms they run on, random joint data, and comparisons.
//   exec(<this folder> + "terms_helpers.sce", -1);

// A random robot of n links made with the builders: revolute and prismatic joints mixed, twists,
// offsets, full inertia tensors of real bodies, and drives (motor inertia, gearing, viscous and
// Coulomb friction) on about two links in three.
function rob = td_random_robot(n, dh, kinds)
    links = list();
    for k = 1:n
        [Q, R] = qr(2 * rand(3, 3) - 1);
        s = 0.02 + 0.1 * rand(1, 3);   // second moments of mass: a real body's principal moments
        I = Q * diag([s(2) + s(3), s(1) + s(3), s(1) + s(2)]) * Q';
        // The joint's own variable (theta of a revolute joint, d of a prismatic one) stays 0.
        prismatic = kinds(k) == 1;
        joint = "revolute";
        if prismatic then
            joint = "prismatic";
        end
        if rand() < 0.67 then
            Jm = 1e-3 * rand(); G = 100 * rand() - 50; B = 1e-2 * rand(); Tc = [rand(), -rand()];
        else
            Jm = 0; G = 0; B = 0; Tc = [0 0];
        end
        links(k) = vandra_link(a=rand() - 0.5, alpha=%pi * (2 * rand() - 1), ..
            d=(0.4 * rand() - 0.2) * bool2s(~prismatic), ..
            theta=%pi * (2 * rand() - 1) * bool2s(prismatic), joint=joint, ..
            offset=rand() - 0.5, m=0.5 + 4 * rand(), r=0.4 * rand(1, 3) - 0.2, I=(I + I') / 2, ..
            Jm=Jm, G=G, B=B, Tc=Tc);
    end
    rob = vandra_robot(links, dh=dh, gravity=[0.5, -0.3, 9.81], ..
        name="random " + string(n) + "-link robot");
endfunction

// The arms of the tests: every bundled model in both conventions and random robots of 3 to 7
// links in both, as a list of list(name, robot).
function arms = td_arms()
    arms = list();
    for name = ["puma560", "stanford", "scara", "planar2"]
        for dh = ["standard", "modified"]
            arms($ + 1) = list(name + ", " + dh, vandra_model(name, dh));
        end
    end
    rand("seed", 11);
    kinds = list([0 1 0], [1 0 0 1], [0 0 1 0 0], [0 1 0 1 0 0], [0 0 0 1 0 0 1]);
    for k = 1:size(kinds)
        for dh = ["standard", "modified"]
            n = size(kinds(k), "*");
            arms($ + 1) = list("random " + string(n) + " links, " + dh, ..
                td_random_robot(n, dh, kinds(k)));
        end
    end
endfunction

// S random samples of joint positions, velocities and accelerations.
function [Q, QD, QDD] = td_samples(n, S)
    Q = %pi * (2 * rand(S, n) - 1) / 2;
    QD = 2 * rand(S, n) - 1;
    QDD = 4 * rand(S, n) - 2;
endfunction

// Sample j's n x n block of a matrix of blocks side by side (inertia, Jacobians: n columns per
// sample; transforms: 4).
function B = td_block(M, j, width)
    B = M(:, (j - 1) * width + 1:j * width);
endfunction

// got and want agree within rel times the larger of scale and want's largest element.
function td_check_close(got, want, rel, scale, what)
    if or(size(got) <> size(want)) then
        error(msprintf("%s: size %s, expected %s", what, sci2exp(size(got)), sci2exp(size(want))));
    end
    limit = rel * max([scale; abs(want(:))]);
    worst = max([0; abs(got(:) - want(:))]);
    if ~(worst <= limit) then
        error(msprintf("%s: differs by %g (limit %g)", what, worst, limit));
    end
endfunction

// The call raises exactly this error (code 999 unless given), and the left-hand side keeps its
// value.
function td_assert_refused(call, message, code)
    if argn(2) < 3 then
        code = 999;
    end
    assert_checkerror(call, message, code);
    result = "untouched";
    ierr = execstr("result = " + call, "errcatch");
    assert_checkequal(ierr, code);
    assert_checkequal(result, "untouched");
endfunction

// The rotation about x and the shift along x as 4 x 4 transforms.
function T = td_rx(angle)
    c = cos(angle); s = sin(angle);
    T = [1 0 0 0; 0 c -s 0; 0 s c 0; 0 0 0 1];
endfunction

function T = td_tx(a)
    T = [1 0 0 a; 0 1 0 0; 0 0 1 0; 0 0 0 1];
endfunction

// The vector of a 3 x 3 skew-symmetric matrix (its antisymmetric part).
function w = td_unskew(W)
    w = [W(3, 2) - W(2, 3); W(1, 3) - W(3, 1); W(2, 1) - W(1, 2)] / 2;
endfunction
