// The six-axis arm of the benchmarks, for the Scilab side: the bundled PUMA 560 of vandra_model
// without its drives, the arm of bench/puma560.h (which takes the same numbers from
// arms/bundled_arms.h). The benchmark compares the torques of both sides to 1e-9. Needs the
// toolbox loaded.
//
//   arm = bench_arm(dh)      dh 0: standard DH, 1: modified DH of the same robot; a struct with
//                            row vectors alpha, a, d, m, matrix r (3 x 6), list I of 3x3, g, dh
//   robot = bench_robot(arm) the robot description that vandra takes

function arm = bench_arm_standard()
    puma = vandra_model("puma560");
    n = puma.n;
    arm = struct();
    arm.alpha = zeros(1, n);
    arm.a = zeros(1, n);
    arm.d = zeros(1, n);
    arm.m = zeros(1, n);
    arm.r = zeros(3, n);
    arm.I = list();
    for k = 1:n
        l = puma.links(k);
        arm.alpha(k) = l.alpha;
        arm.a(k) = l.a;
        arm.d(k) = l.d;
        arm.m(k) = l.m;
        arm.r(:, k) = matrix(l.r, 3, 1);
        arm.I(k) = l.I;
    end
    arm.g = matrix(puma.gravity, 3, 1);   // acceleration of the base: gravity points down -z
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
