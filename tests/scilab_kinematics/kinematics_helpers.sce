// Helpers of the kinematics tests: rotations, placed bundled arms, joint ranges, random joints
// within them, and the pose differences that the solvers are held to.

function R = turn(axis, angle)
    a = axis(:) / norm(axis);
    K = [0 -a(3) a(2); a(3) 0 -a(1); -a(2) a(1) 0];
    R = eye(3, 3) + sin(angle) * K + (1 - cos(angle)) * K * K;
endfunction

function T = pose(R, p)
    T = [R, p(:); 0 0 0 1];
endfunction

// The angle of a rotation, exact also near 0.
function a = angle_of(R)
    a = atan(norm([R(3, 2) - R(2, 3), R(1, 3) - R(3, 1), R(2, 1) - R(1, 2)]) / 2, ..
        (trace(R) - 1) / 2);
endfunction

// A ceiling mount, turned and shifted, and a tool beyond the flange.
kBase = pose(turn([1 0.2 0], %pi) * turn([0 0 1], 0.4), [0.3 -0.2 2]);
kTool = pose(turn([0 1 0], 0.3) * turn([0 0 1], -0.5), [0.01 0.02 0.08]);

function rob = placed_arm(name, convention)
    rob = vandra_model(name, convention);
    rob = vandra_set(rob, "base", kBase);
    rob = vandra_set(rob, "tool", kTool);
endfunction

// Joint ranges n x 2: the limits where there are some, else [-pi, pi] for a revolute joint and
// [0.1, 0.8] m for a prismatic one.
function lim = ranges_of(rob)
    lim = zeros(rob.n, 2);
    for k = 1:rob.n
        lim(k, :) = rob.links(k).qlim;
        if or(isinf(lim(k, :))) then
            lim(k, :) = [-%pi %pi];
            if rob.links(k).joint == 1 then   // prismatic
                lim(k, :) = [0.1 0.8];
            end
        end
    end
endfunction

// N random joint vectors within the ranges, drawn from `seed`: the tests reseed before each draw,
// since assert_checkequal draws from the same generator.
function Q = joints_within(lim, N, seed)
    rand("seed", seed);
    n = size(lim, 1);
    Q = ones(N, 1) * lim(:, 1)' + rand(N, n) .* (ones(N, 1) * (lim(:, 2) - lim(:, 1))');
endfunction

// The largest position and rotation differences of two stacks of poses, the positions weighed
// by the mask's first three weights.
function [dp, dr] = pose_differences(A, B, mask)
    dp = 0;
    dr = 0;
    for j = 1:size(A, 2) / 4
        a = A(:, 4 * j - 3:4 * j);
        b = B(:, 4 * j - 3:4 * j);
        dp = max(dp, norm((a(1:3, 4) - b(1:3, 4)) .* mask(1:3)'));
        dr = max(dr, angle_of(a(1:3, 1:3)' * b(1:3, 1:3)));
    end
endfunction

// The seven-joint arm of the inverse-kinematics tests: the LBR iiwa 14 R820's distances between
// its axes and its joint ranges, no masses.
function rob = seven_joint_arm()
    alpha = [-1 1 1 -1 -1 1 0] * %pi / 2;
    d = [0.36 0 0.42 0 0.40 0 0.126];
    range = [170 120 170 120 170 120 175] * %pi / 180;
    links = list();
    for k = 1:7
        links(k) = vandra_link(alpha=alpha(k), d=d(k), qlim=[-range(k) range(k)]);
    end
    rob = vandra_robot(links, name="seven-joint arm");
endfunction
