// p = vandra_dynparams(rob)          the dynamic parameters of a robot, 14 per link
// rob2 = vandra_dynparams(rob, p)    the robot with the parameters p written into its links
// Link k's parameters are p(14*(k-1) + (1:14)): m, m*rx, m*ry, m*rz (the first moment, r the
// centre of mass in the link frame), Ixx, Iyy, Izz, Ixy, Ixz, Iyz (the elements of the inertia
// tensor about the link frame's origin, in the link frame), then the drive as the link holds it:
// Jm, B, Tc(1), Tc(2). The columns of vandra_regressor come in this order. Written back, a link
// takes m, r = (m*r)/m, the inertia about its centre of mass by the parallel-axis rule, Jm, B and
// Tc, and is checked as vandra_link checks it; values that give p back to the bit are taken
// wherever there are such, so that vandra_dynparams(rob, vandra_dynparams(rob)) is rob and
// vandra_dynparams(vandra_dynparams(rob2, p)) is p whenever p is the parameter vector of some
// robot. The work is libVandra's (vdr_dynparams); the messages name the parameter.
function out = vandra_dynparams(rob, p)
    rhs = argn(2);
    if rhs < 1 | rhs > 2 then
        error("vandra_dynparams: a robot description and perhaps a parameter vector expected, " + ..
            "as in p = vandra_dynparams(rob) or rob = vandra_dynparams(rob, p)");
    end
    links = vdr_decode_robot("vandra_dynparams: ", rob);
    if rhs == 1 then
        out = vdr_dynparams(rob);
        return
    end
    n = size(links);
    count = 14 * n;
    if type(p) <> 1 | ~isreal(p) | size(size(p), "*") <> 2 | size(p, "*") <> count | ..
        (n > 0 & and(size(p) <> 1)) then
        error(msprintf("vandra_dynparams: p must be a real vector of %d values, 14 for each " + ..
            "of the %d links; got %s", count, n, vdr_describe(p)));
    end
    bad = find(isnan(p) | isinf(p));
    if bad <> [] then
        error(msprintf("vandra_dynparams: p must be finite; p(%d) is %s", bad(1), ..
            sci2exp(p(bad(1)))));
    end
    for k = 1:n
        first = 14 * (k - 1);
        if p(first + 1) == 0 & or(p(first + (2:4)) <> 0) then
            error(msprintf("vandra_dynparams: link %d: p(%d) (m) is 0 but p(%d:%d) (m*r) is " + ..
                "not: a link without mass has no first moment", k, first + 1, first + 2, ..
                first + 4));
        end
        if typeof(rob(5)(k)) <> "vlink" then
            error(msprintf("vandra_dynparams: link %d is a hand-built list; convert the robot " + ..
                "first with rob = vandra_robot(rob)", k));
        end
    end
    values = vdr_dynparams(rob, matrix(p, -1, 1));
    for k = 1:n
        v = values(:, k);
        l = rob(5)(k);
        l.m = v(1);
        l.r = v(2:4)';
        l.I = matrix(v(5:13), 3, 3);
        l.Jm = v(14);
        l.B = v(15);
        l.Tc = v(16:17)';
        rob(5)(k) = vdr_check_link(msprintf("vandra_dynparams: link %d: ", k), l);
    end
    out = rob;
endfunction
