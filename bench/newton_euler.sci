// Recursive Newton-Euler inverse dynamics in pure Scilab, the two ways a Scilab user would
// write it without the add-on, for an arm of revolute joints in standard (arm.dh 0) or modified
// (arm.dh 1) DH form as bench_arm makes it (no motor or friction terms, no tip load):
//   ne_loop(arm, Q, QD, QDD)        loops over samples and links on 3-vectors and 3x3 matrices;
//   ne_vectorised(arm, Q, QD, QDD)  loops over links only, each quantity an S x 3 matrix whose
//                                   row j belongs to sample j.
// Q, QD, QDD are S x n; the result is the S x n matrix of joint torques.

// The cross products are written out: a function call would cost more than their arithmetic.
function tau = ne_loop(arm, Q, QD, QDD)
    [S, n] = size(Q);
    tau = zeros(S, n);
    ca = cos(arm.alpha); sa = sin(arm.alpha);   // constant twists: once per call
    mdh = arm.dh == 1;
    if mdh then
        P = [arm.a; -arm.d .* sa; arm.d .* ca];
    else
        P = [arm.a; arm.d .* sa; arm.d .* ca];
    end
    Rs = zeros(3, 3 * n); W = zeros(3, n); WD = W; VCD = W;
    for j = 1:S
        w = [0; 0; 0]; wd = w; vd = arm.g;
        for i = 1:n   // outward: velocities and accelerations
            ct = cos(Q(j, i)); st = sin(Q(j, i));
            if mdh then
                R = [ct, -st, 0; st * ca(i), ca(i) * ct, -sa(i); st * sa(i), ct * sa(i), ca(i)];
            else
                R = [ct, -ca(i) * st, sa(i) * st; st, ca(i) * ct, -sa(i) * ct; 0, sa(i), ca(i)];
            end
            Rt = R'; p = P(:, i); qd = QD(j, i);
            if mdh then
                x = [wd(2)*p(3) - wd(3)*p(2); wd(3)*p(1) - wd(1)*p(3); wd(1)*p(2) - wd(2)*p(1)];
                y = [w(2)*p(3) - w(3)*p(2); w(3)*p(1) - w(1)*p(3); w(1)*p(2) - w(2)*p(1)];
                y = [w(2)*y(3) - w(3)*y(2); w(3)*y(1) - w(1)*y(3); w(1)*y(2) - w(2)*y(1)];
                vd = Rt * (x + y + vd);
                Rtw = Rt * w;
                wd = [Rtw(2) * qd; -Rtw(1) * qd; 0] + Rt * wd + [0; 0; QDD(j, i)];
                w = Rtw + [0; 0; qd];
            else
                wd = Rt * (wd + [0; 0; QDD(j, i)] + [w(2) * qd; -w(1) * qd; 0]);
                w = Rt * (w + [0; 0; qd]);
                x = [wd(2)*p(3) - wd(3)*p(2); wd(3)*p(1) - wd(1)*p(3); wd(1)*p(2) - wd(2)*p(1)];
                y = [w(2)*p(3) - w(3)*p(2); w(3)*p(1) - w(1)*p(3); w(1)*p(2) - w(2)*p(1)];
                y = [w(2)*y(3) - w(3)*y(2); w(3)*y(1) - w(1)*y(3); w(1)*y(2) - w(2)*y(1)];
                vd = x + y + Rt * vd;
            end
            s = arm.r(:, i);
            x = [wd(2)*s(3) - wd(3)*s(2); wd(3)*s(1) - wd(1)*s(3); wd(1)*s(2) - wd(2)*s(1)];
            y = [w(2)*s(3) - w(3)*s(2); w(3)*s(1) - w(1)*s(3); w(1)*s(2) - w(2)*s(1)];
            y = [w(2)*y(3) - w(3)*y(2); w(3)*y(1) - w(1)*y(3); w(1)*y(2) - w(2)*y(1)];
            VCD(:, i) = x + y + vd;
            W(:, i) = w; WD(:, i) = wd; Rs(:, 3 * i - 2:3 * i) = R;
        end
        f = [0; 0; 0]; nm = f;
        for i = n:-1:1   // inward: forces and moments
            w = W(:, i); Ii = arm.I(i); s = arm.r(:, i); p = P(:, i);
            F = arm.m(i) * VCD(:, i);
            Iw = Ii * w;
            N = Ii * WD(:, i) + [w(2)*Iw(3) - w(3)*Iw(2); w(3)*Iw(1) - w(1)*Iw(3); w(1)*Iw(2) - w(2)*Iw(1)];
            if mdh then
                c = s;
            else
                c = p + s;
            end
            nm_new = [c(2)*F(3) - c(3)*F(2); c(3)*F(1) - c(1)*F(3); c(1)*F(2) - c(2)*F(1)] + N;
            if i < n then
                R1 = Rs(:, 3 * i + 1:3 * i + 3);
                Rf = R1 * f;
                if mdh then
                    p1 = P(:, i + 1);
                    nm_new = nm_new + R1 * nm + [p1(2)*Rf(3) - p1(3)*Rf(2); p1(3)*Rf(1) - p1(1)*Rf(3); p1(1)*Rf(2) - p1(2)*Rf(1)];
                else
                    u = R1' * p;
                    nm_new = nm_new + R1 * ([u(2)*f(3) - u(3)*f(2); u(3)*f(1) - u(1)*f(3); u(1)*f(2) - u(2)*f(1)] + nm);
                end
                f = F + Rf;
            else
                f = F;
            end
            nm = nm_new;
            if mdh then
                tau(j, i) = nm(3);
            else
                tau(j, i) = Rs(3, 3 * i - 2:3 * i) * nm;   // the moment about the joint axis R'z
            end
        end
    end
endfunction

// The vectorised form keeps every vector quantity as its three components, each an S x 1
// column (or a scalar where it is the same for all samples), so that no column is ever copied
// out of a larger matrix. A rotation is its nine elements in column-major order, a list.
function [x, y, z] = vcross(ax, ay, az, bx, by, bz)
    x = ay .* bz - az .* by;
    y = az .* bx - ax .* bz;
    z = ax .* by - ay .* bx;
endfunction
function [x, y, z] = vrot(R, vx, vy, vz)   // R v
    x = R(1) .* vx + R(4) .* vy + R(7) .* vz;
    y = R(2) .* vx + R(5) .* vy + R(8) .* vz;
    z = R(3) .* vx + R(6) .* vy + R(9) .* vz;
endfunction
function [x, y, z] = vrot_t(R, vx, vy, vz)   // R' v
    x = R(1) .* vx + R(2) .* vy + R(3) .* vz;
    y = R(4) .* vx + R(5) .* vy + R(6) .* vz;
    z = R(7) .* vx + R(8) .* vy + R(9) .* vz;
endfunction
// a x (a x b) + c x b: the acceleration of a point b of a body turning at a with angular
// acceleration c, without the acceleration of its origin.
function [x, y, z] = vpoint(ax, ay, az, cx, cy, cz, bx, by, bz)
    [ux, uy, uz] = vcross(ax, ay, az, bx, by, bz);
    [ux, uy, uz] = vcross(ax, ay, az, ux, uy, uz);
    [x, y, z] = vcross(cx, cy, cz, bx, by, bz);
    x = x + ux; y = y + uy; z = z + uz;
endfunction

function tau = ne_vectorised(arm, Q, QD, QDD)
    [S, n] = size(Q);
    tau = zeros(S, n);
    ca = cos(arm.alpha); sa = sin(arm.alpha);
    mdh = arm.dh == 1;
    if mdh then
        P = [arm.a; -arm.d .* sa; arm.d .* ca];
    else
        P = [arm.a; arm.d .* sa; arm.d .* ca];
    end
    Rs = list(); W = list(); WD = list(); VCD = list();
    wx = 0; wy = 0; wz = 0; dx = 0; dy = 0; dz = 0;   // base at rest
    vx = arm.g(1); vy = arm.g(2); vz = arm.g(3);
    for i = 1:n   // outward
        ct = cos(Q(:, i)); st = sin(Q(:, i));
        if mdh then
            R = list(ct, st * ca(i), st * sa(i), -st, ca(i) * ct, ct * sa(i), 0, -sa(i), ca(i));
        else
            R = list(ct, st, 0, -ca(i) * st, ca(i) * ct, sa(i), sa(i) * st, -sa(i) * ct, ca(i));
        end
        px = P(1, i); py = P(2, i); pz = P(3, i);
        qd = QD(:, i); qdd = QDD(:, i);
        if mdh then
            [ax, ay, az] = vpoint(wx, wy, wz, dx, dy, dz, px, py, pz);
            [vx, vy, vz] = vrot_t(R, ax + vx, ay + vy, az + vz);
            [ux, uy, uz] = vrot_t(R, wx, wy, wz);
            [dx, dy, dz] = vrot_t(R, dx, dy, dz);
            dx = uy .* qd + dx; dy = -ux .* qd + dy; dz = dz + qdd;   // (R'w) x (qd z) + R'wd + qdd z
            wx = ux; wy = uy; wz = uz + qd;
        else
            [dx, dy, dz] = vrot_t(R, dx + wy .* qd, dy - wx .* qd, dz + qdd);
            [wx, wy, wz] = vrot_t(R, wx, wy, wz + qd);
            [ax, ay, az] = vpoint(wx, wy, wz, dx, dy, dz, px, py, pz);
            [vx, vy, vz] = vrot_t(R, vx, vy, vz);
            vx = ax + vx; vy = ay + vy; vz = az + vz;
        end
        [cx, cy, cz] = vpoint(wx, wy, wz, dx, dy, dz, arm.r(1, i), arm.r(2, i), arm.r(3, i));
        Rs(i) = R; W(i) = list(wx, wy, wz); WD(i) = list(dx, dy, dz);
        VCD(i) = list(cx + vx, cy + vy, cz + vz);
    end
    for i = n:-1:1   // inward
        m = arm.m(i); I = arm.I(i); s = arm.r(:, i); w = W(i); wd = WD(i); vcd = VCD(i);
        Fx = m * vcd(1); Fy = m * vcd(2); Fz = m * vcd(3);
        [Ix, Iy, Iz] = vrot(list(I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8), I(9)), w(1), w(2), w(3));
        [Nx, Ny, Nz] = vcross(w(1), w(2), w(3), Ix, Iy, Iz);
        [Ix, Iy, Iz] = vrot(list(I(1), I(2), I(3), I(4), I(5), I(6), I(7), I(8), I(9)), wd(1), wd(2), wd(3));
        Nx = Nx + Ix; Ny = Ny + Iy; Nz = Nz + Iz;
        if mdh then
            c = s;
        else
            c = P(:, i) + s;
        end
        [mx, my, mz] = vcross(c(1), c(2), c(3), Fx, Fy, Fz);
        mx = mx + Nx; my = my + Ny; mz = mz + Nz;
        if i < n then
            R1 = Rs(i + 1);
            [gx, gy, gz] = vrot(R1, fx, fy, fz);
            if mdh then
                [ux, uy, uz] = vrot(R1, nx, ny, nz);
                [hx, hy, hz] = vcross(P(1, i + 1), P(2, i + 1), P(3, i + 1), gx, gy, gz);
                ux = ux + hx; uy = uy + hy; uz = uz + hz;
            else
                [ux, uy, uz] = vrot_t(R1, P(1, i), P(2, i), P(3, i));
                [ux, uy, uz] = vcross(ux, uy, uz, fx, fy, fz);
                [ux, uy, uz] = vrot(R1, ux + nx, uy + ny, uz + nz);
            end
            mx = mx + ux; my = my + uy; mz = mz + uz;
            fx = Fx + gx; fy = Fy + gy; fz = Fz + gz;
        else
            fx = Fx; fy = Fy; fz = Fz;
        end
        nx = mx; ny = my; nz = mz;
        if mdh then
            tau(:, i) = nz;
        else
            R = Rs(i);   // the moment about the joint axis R'z: the third row of R
            tau(:, i) = R(3) .* nx + R(6) .* ny + R(9) .* nz;
        end
    end
endfunction
