// Internal to vandra_graphicslib. What the drawings need of a robot description, read once by
// vdr_read_robot, the one reading of a robot in the toolbox (messages start with caller): the
// robot as read (robot), the number of joints n, the convention dh (0 standard, 1 modified),
// which joints are prismatic, the name, the base and tool transforms, each joint's range (its
// limits qlim where finite, else +-pi for a revolute joint and a range from the link lengths for
// a prismatic one), and key, which tells arms of the same structure apart (an update in place
// needs the same). vdr_arm_sized adds the drawing's sizes.
function m = vdr_arm_model(caller, robot)
    rob = vdr_read_robot(caller + ": ", robot);
    n = rob.n;
    if n < 1 then
        error(caller + ": the robot has no links; there is no arm to draw");
    end
    geometry = zeros(6, n);  // a, alpha, d, theta, offset, joint
    names = ["a", "alpha", "d", "theta", "offset"];
    for k = 1:n
        l = rob.links(k);
        geometry(:, k) = [l.a; l.alpha; l.d; l.theta; l.offset; l.joint];
        bad = find(~(abs(geometry(1:5, k)) < %inf));
        if bad <> [] then  // a hand-built link, which vandra reads unchecked
            error(msprintf("%s: link %d: %s is %s; the lengths and angles of the links must " + ..
                "be finite to draw them", caller, k, names(bad(1)), string(geometry(bad(1), k))));
        end
    end
    m = struct();
    m.robot = rob;
    m.n = n;
    m.dh = rob.dh;
    m.a = geometry(1, :);
    m.d = geometry(3, :);
    m.offset = geometry(5, :);
    m.prismatic = geometry(6, :) == 1;
    m.name = rob.name;
    m.base = rob.base;
    m.tool = rob.tool;
    m.has_tool = ~isequal(m.tool, eye(4, 4));
    [m.range, m.limited] = vdr_arm_ranges(m);
    m.key = msprintf("%s|%d|%d|%s", m.name, n, m.dh, strcat(string(bool2s(m.prismatic))));
    m = vdr_arm_room(m);
endfunction

// 2 x n: the range [lo; hi] of each joint: its limits qlim where both are finite, else +-pi for
// a revolute joint and +-half the arm's other lengths (0.5 m if it has none) for a prismatic
// one; a single finite limit is kept and the range stretched to at least half the default
// width beyond it. limited (2 x n) tells which ends are the joint's own limits.
function [range, limited] = vdr_arm_ranges(m)
    n = m.n;
    lengths = sum(abs(m.a)) + sum(abs(m.d(~m.prismatic)));
    stroke = 0.5;
    if lengths > 0 then
        stroke = 0.5 * lengths;
    end
    range = [-%pi; %pi] * ones(1, n);
    range(:, m.prismatic) = [-stroke; stroke] * ones(1, sum(bool2s(m.prismatic)));
    limited = %f(ones(2, n));
    for k = 1:n
        limits = m.robot.links(k).qlim;  // checked by vdr_read_robot: lo <= hi, no NaN
        width = range(2, k) - range(1, k);
        finite = abs(limits) < %inf;
        limited(:, k) = matrix(finite, 2, 1);
        if finite(1) & finite(2) then
            range(:, k) = matrix(limits, 2, 1);
        elseif finite(1) then
            range(:, k) = [limits(1); max(range(2, k), limits(1) + width / 2)];
        elseif finite(2) then
            range(:, k) = [min(range(1, k), limits(2) - width / 2); limits(2)];
        end
    end
endfunction

// The arm's size, from its fixed lengths (its reach with the slides at their longest when it has
// no others), the sizes of the frames' axes and of the pedestal, and the room it takes: the
// box of every place its frames reach within the joints' ranges (sampled, extremes included)
// with a margin, down to the floor, on which the pedestal stands: the lowest place the arm
// reaches, or lower, for an upright arm; the pedestal points up for an arm hung upside down.
function m = vdr_arm_room(m)
    slide = max(abs(m.range + [1; 1] * m.offset), "r");
    reach = sum(abs(m.a)) + sum(abs(m.d(~m.prismatic))) + sum(slide(m.prismatic)) + ..
        norm(m.tool(1:3, 4));
    if reach < 1e-6 then
        reach = 1;  // every length 0: any size will do, but not none
    end
    fixed = sum(abs(m.a)) + sum(abs(m.d(~m.prismatic))) + norm(m.tool(1:3, 4));
    m.size = reach;
    if fixed > 0.2 * reach then
        m.size = fixed;
    end
    m.reach = reach;
    m.axis_length = 0.16 * m.size;   // tool frame axes
    m.frame_length = 0.12 * m.size;  // link frame axes
    m.pedestal_radius = 0.08 * m.size;

    // Kronecker samples of the joint ranges, with both ends of each.
    count = 400;
    primes = [2 3 5 7 11 13 17 19 23 29 31 37 41 43 47 53 59 61 67 71 73 79 83 89 97];
    roots = sqrt(primes(modulo(0:m.n - 1, size(primes, "*")) + 1));
    u = [zeros(1, m.n); ones(1, m.n); (1:count)' * roots - floor((1:count)' * roots)];
    Q = ones(count + 2, 1) * m.range(1, :) + u .* (ones(count + 2, 1) * ..
        (m.range(2, :) - m.range(1, :)));
    T = vandra_fkine(m.robot, Q, "all");  // the base on every frame, the tool on the last
    points = [T(1:3, 4:4:$), m.base(1:3, 4)];
    if m.has_tool then  // the flanges too: the last frames without the tool
        last = 4 * m.n * (1:count + 2);
        v = -m.tool(1:3, 1:3)' * m.tool(1:3, 4);
        points = [points, T(1:3, last - 3) * v(1) + T(1:3, last - 2) * v(2) + ..
            T(1:3, last - 1) * v(3) + T(1:3, last)];
    end
    margin = 0.2 * m.size;  // room for the joints' bodies
    low = min(points, "c")' - margin;
    high = max(points, "c")' + margin;

    b = m.base;
    if b(3, 3) > 0.5 then
        m.floor = min(low(3), b(3, 4) - 0.3 * m.size);
        m.pedestal_height = (b(3, 4) - m.floor) / b(3, 3);
    else
        m.pedestal_height = 0.3 * m.size;
        m.floor = min(low(3), b(3, 4) - m.pedestal_height * b(3, 3) - margin);
    end
    foot = b(1:3, 4)' - m.pedestal_height * b(1:3, 3)';
    low = min(low, [foot(1:2) - m.pedestal_radius, m.floor]);
    high = max(high, foot + [m.pedestal_radius, m.pedestal_radius, margin]);
    m.bounds = [low; high];
endfunction
