// rob = vandra_payload(rob, m [, r [, I]])
// The robot carrying a rigid payload fixed to its tool: mass m (kg), centre of mass r (1x3, m,
// default [0 0 0]) and inertia I about that centre (3x3, six values [Ixx Iyy Izz Ixy Iyz Ixz] or
// three principal values, default zero: a point mass), both in the tool frame. The payload
// becomes part of the last link: its mass, centre of mass and inertia about the centre are those
// of the two bodies together, in the last link's frame (the tool transform carries r and I into
// it; the parallel-axis theorem moves both inertias to the common centre), so that every command
// of the toolbox sees it. m = 0 leaves the last link's mass and centre of mass as they are (a
// payload of no mass and no inertia leaves the robot unchanged). The robot may be made by the
// builders or hand-built; the result is made as by vandra_robot.
function rob = vandra_payload(rob, m, r, I)
    if ~exists("rob", "local") | ~exists("m", "local") then
        error("vandra_payload: the robot and the payload''s mass are needed, as in " + ..
            "vandra_payload(vandra_model(""puma560""), 2.5, [0 0 0.1])");
    end
    rob = vdr_builder_robot("vandra_payload", rob);
    m = vdr_parameter("vandra_payload: ", "m", m);
    if ~exists("r", "local") then r = [0 0 0]; end
    if ~exists("I", "local") then I = zeros(3, 3); end
    r = vdr_parameter("vandra_payload: ", "r", r);
    I = vdr_parameter("vandra_payload: ", "I", I);

    // The payload in the last link's frame.
    R = rob.tool(1:3, 1:3);
    c_load = (R * r' + rob.tool(1:3, 4))';
    I_load = R * I * R';
    I_load = (I_load + I_load') / 2;  // what rounding leaves of the symmetry

    n = rob.n;
    l = rob.links(n);
    if m == 0 then
        I_both = l.I + I_load;
    else
        total = l.m + m;
        centre = (l.m * l.r + m * c_load) / total;
        I_both = l.I + vdr_shifted_inertia(l.m, l.r - centre) + I_load + ..
            vdr_shifted_inertia(m, c_load - centre);
        l.m = total;
        l.r = centre;
    end
    l.I = I_both;
    rob.links(n) = vdr_check_link(msprintf("vandra_payload: link %d: ", n), l);
endfunction
