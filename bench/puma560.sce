// The six-axis arm of the benchmarks, for the Scilab side: the same PUMA-560-like arm as
// bench/puma560.h (rigid-body parameters of Armstrong, Khatib and Burdick, ICRA 1986, in the
// standard-DH link frames; no motor or friction terms). The benchmark compares the torques of
// both sides to 1e-9, which would fail if a number here differed from the C++ table.
//
//   arm = bench_arm(dh)      dh 0: standard DH, 1: modified DH of the same robot; a struct with
//                            row vectors alpha, a, d, m, matrix r (3 x 6), list I of 3x3, g, dh
//   robot = bench_robot(arm) the robot description that vandra takes

function arm = bench_arm_standard()
    hp = %pi / 2;
    arm = struct();
    arm.alpha = [hp, 0, -hp, hp, -hp, 0];
    arm.a = [0, 0.4318, 0.0203, 0, 0, 0];
    arm.d = [0, 0, 0.15005, 0.4318, 0, 0];
    arm.m = [0, 17.4, 4.8, 0.82, 0.34, 0.09];
    arm.r = [0, -0.3638, -0.0203, 0, 0, 0;
             0, 0.006, -0.0141, 0.019, 0, 0;
             0, 0.2275, 0.070, 0, 0, 0.032];
    arm.I = list(diag([0, 0.35, 0]), diag([0.13, 0.524, 0.539]), ..
                 diag([0.066, 0.086, 0.0125]), diag([1.8e-3, 1.3e-3, 1.8e-3]), ..
                 diag([0.3e-3, 0.4e-3, 0.3e-3]), diag([0.15e-3, 0.15e-3, 0.04e-3]));
    arm.g = [0; 0; 9.81];   // acceleration of the base: gravity points down -z
    arm.dh = 0;
endfunction

// Modified DH: link i's frame is the standard frame i moved back by Tx(a_i) Rx(alpha_i) onto
// joint i's axis; it is reached by the twist and length of the standard link before it.
function arm = bench_arm_modified()
    s = bench_arm_standard();
    arm = s;
    arm.alpha = [0, s.alpha(1:$-1)];
    arm.a = [0, s.a(1:$-1)];
    for i = 1:size(s.m, "*")
        c = cos(s.alpha(i)); sn = sin(s.alpha(i));
        Rx = [1, 0, 0; 0, c, -sn; 0, sn, c];
        arm.r(:, i) = Rx * s.r(:, i) + [s.a(i); 0; 0];
        arm.I(i) = Rx * s.I(i) * Rx';
    end
    arm.dh = 1;
endfunction

function arm = bench_arm(dh)
    if dh == 1 then
        arm = bench_arm_modified();
    else
        arm = bench_arm_standard();
    end
endfunction

function robot = bench_robot(arm)
    n = size(arm.m, "*");
    links = list();
    for i = 1:n
        // a, alpha, d, theta, joint type, aux, q offset, m, r, I, Jm, G, Bm, Tc
        links(i) = list("link", arm.a(i), arm.alpha(i), arm.d(i), 0, 0, 0, 0, arm.m(i), ..
                        arm.r(:, i), arm.I(i), 0, 0, 0, [0, 0]);
    end
    robot = tlist(["robot", "name", "manufacturer", "comment", "links", "n", "dh", "gravity"], ..
                  "PUMA-560-like arm", "", "benchmark arm", links, n, arm.dh, arm.g);
endfunction
