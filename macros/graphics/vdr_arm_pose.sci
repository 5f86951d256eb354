// Internal to vandra_graphicslib. Where everything of the arm m (vdr_arm_model) is at the joint
// vector q (a row, checked): F, the frames 0 to n side by side (4 x 4(n+1): the base frame, then
// the link frames of vandra_fkine(robot, q, "all"), which carry the base, the last one taken
// back to the flange, without the tool), joints, the frames of the joint axes (z of frame k-1
// in the standard convention, of frame k in the modified one), split into those of the
// revolute and the prismatic joints (a slide's frame where its travel starts, the same point
// in both conventions), vertices, the points the links join ((n+1) x 3, the tool point added
// when the robot has a tool), and tool, the tool frame, vandra_fkine(robot, q).
function pose = vdr_arm_pose(m, q)
    n = m.n;
    F = [m.base, vandra_fkine(m.robot, q, "all")];
    tool = F(:, 4 * n + 1:4 * n + 4);  // the tool is on the last frame only
    vertices = F(1:3, 4:4:$)';
    if m.has_tool then
        F(:, 4 * n + 1:4 * n + 4) = tool / m.tool;
        vertices = [F(1:3, 4:4:$)'; tool(1:3, 4)'];
    end
    first = 4 * m.dh;  // columns of frame k-1 (standard) or k (modified), for joint 1
    joints = F(:, first + 1:first + 4 * n);
    columns = matrix(1:4 * n, 4, n);
    slides = joints(:, matrix(columns(:, m.prismatic), 1, -1));
    if m.dh == 1 then  // frame k has travelled along its z by the slide's d = q + offset
        travel = q(m.prismatic) + m.offset(m.prismatic);
        for j = 1:size(travel, "*")
            slides(1:3, 4 * j) = slides(1:3, 4 * j) - travel(j) * slides(1:3, 4 * j - 1);
        end
    end
    pose = struct("F", F, "vertices", vertices, "tool", tool, ..
        "revolute", joints(:, matrix(columns(:, ~m.prismatic), 1, -1)), "slide", slides);
endfunction
