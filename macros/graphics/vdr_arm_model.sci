// Internal to vandra_graphicslib. What the drawings need of a robot description, decoded and
// checked once (messages start with caller): the number of joints n, the convention dh (0
// standard, 1 modified), which joints are prismatic, the name, the base and tool transforms
// (rob.base and rob.tool where the description has those fields, else the identity), each
// joint's range (its limits rob.links(k).qlim where given, else +-pi for a revolute joint and a
// range from the link lengths for a prismatic one), and key, which tells arms of the same
// structure apart (an update in place needs the same). vdr_arm_sized adds the drawing's sizes.
function m = vdr_arm_model(caller, robot)
    try
        p = vandra_params(robot);
    catch
        error(caller + ": the robot description is refused: " + ..
            stripblanks(strcat(lasterror(), " "), %t));
    end
    n = p(1);
    if n < 1 then
        error(caller + ": the robot has no links; there is no arm to draw");
    end
    bad = find(~(abs(p) < %inf));
    if bad <> [] then
        error(msprintf("%s: the robot description holds %s (element %d of vandra_params); " + ..
            "its parameters must be finite", caller, string(p(bad(1))), bad(1)));
    end
    links = matrix(p(6:5 + 25 * n), 25, n);
    m = struct();
    m.n = n;
    m.dh = p(2);
    m.a = links(1, :);
    m.d = links(3, :);
    m.offset = links(7, :);
    m.prismatic = links(5, :) == 1;
    m.name = vdr_arm_text(robot);
    m.base = vdr_arm_transform(caller, robot, "base");
    m.tool = vdr_arm_transform(caller, robot, "tool");
    m.has_tool = ~isequal(m.tool, eye(4, 4));
    [m.range, m.limited] = vdr_arm_ranges(caller, robot, m);
    m.key = msprintf("%s|%d|%d|%s", m.name, n, m.dh, strcat(string(bool2s(m.prismatic))));
    m.params = p;
    m = vdr_arm_room(m, robot);

endfunction

// The robot's name: item 2 when it is a single string (a robot of vandra_robot or
// vandra_model), else "".
function name = vdr_arm_text(robot)
    name = "";
    if or(type(robot) == [16 17]) then
        item = getfield(2, robot);
        if type(item) == 10 & size(item, "*") == 1 then
            name = item;
        end
    end
endfunction

// Field `field` (base or tool) of the description when it has one, checked as a homogeneous
// transform; else the identity.
function T = vdr_arm_transform(caller, robot, field)
    T = eye(4, 4);
    T = vdr_arm_field(robot, field, T);
    if type(T) <> 1 | ~isreal(T) | or(size(T) <> [4 4]) then
        error(msprintf("%s: robot.%s must be a 4x4 real matrix; got %s", caller, field, ..
            vdr_describe(T)));
    end
    if ~and(abs(T) < %inf) | or(T(4, :) <> [0 0 0 1]) then
        error(msprintf("%s: robot.%s must be a homogeneous transform (finite, last row " + ..
            "[0 0 0 1]); got %s", caller, field, sci2exp(T)));
    end
endfunction

// 2 x n: the range [lo; hi] of each joint: its limits where the link has a field qlim, else
// +-pi for a revolute joint and +-half the arm's other lengths (0.5 m if it has none) for a
// prismatic one; a single finite limit is kept and the range stretched to at least half the
// default width beyond it. limited (2 x n) tells which ends are the joint's own limits.
function [range, limited] = vdr_arm_ranges(caller, robot, m)
    n = m.n;
    lengths = sum(abs(m.a)) + sum(abs(m.d(~m.prismatic)));
    stroke = 0.5;
    if lengths > 0 then
        stroke = 0.5 * lengths;
    end
    range = [-%pi; %pi] * ones(1, n);
    range(:, m.prismatic) = [-stroke; stroke] * ones(1, sum(bool2s(m.prismatic)));
    limited = %f(ones(2, n));
    links = getfield(5, robot);
    for k = 1:n
        link = links(k);
        if ~or(type(link) == [16 17]) then
            continue
        end
        limits = vdr_arm_field(link, "qlim", []);
        if limits == [] then
            continue
        end
        if type(limits) <> 1 | ~isreal(limits) | size(limits, "*") <> 2 then
            error(msprintf("%s: link %d: qlim must be [lo hi]; got %s", caller, k, ..
                vdr_describe(limits)));
        end
        if isnan(limits(1)) | isnan(limits(2)) | limits(1) > limits(2) then
            error(msprintf("%s: link %d: qlim must be [lo hi] with lo <= hi; got %s", caller, ..
                k, sci2exp(limits)));
        end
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

// Field `field` of a typed list, or `default` when it has no such field.
function value = vdr_arm_field(t, field, default)
    value = default;
    names = getfield(1, t);
    at = find(names(2:$) == field);
    if at <> [] then
        value = getfield(at(1) + 1, t);
    end
endfunction

// The arm's size, from its fixed lengths (its reach with the slides at their longest when it has
// no others), the sizes of the frames' axes and of the pedestal, and the room it takes: the
// box of every place its frames reach within the joints' ranges (sampled, extremes included)
// with a margin, down to the floor, on which the pedestal stands: the lowest place the arm
// reaches, or lower, for an upright arm; the pedestal points up for an arm hung upside down.
function m = vdr_arm_room(m, robot)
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
    T = vandra_fkine(robot, Q, "all");
    points = [T(1:3, 4:4:$), m.base(1:3, 4)];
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
