// Internal to vandra_graphicslib. The bodies drawn at the joints and under the base, each as a
// mesh in its own frame (z along the joint axis): a struct with V, the 3 x nv vertices, I, the
// 4 x nf vertex numbers of its quadrilateral facets (counterclockwise seen from outside) and N,
// their outward unit normals (3 x nf), repeated for every joint of its kind (count copies: the
// facets of copy j number its own vertices, so that the copies placed one after the other make
// one surface). Revolute joints are cylinders about their axis, prismatic ones square boxes
// along it, the pedestal a cylinder from the floor up to the base frame.
function [revolute, slide, pedestal] = vdr_arm_meshes(m)
    r = m.radius;
    revolute = vdr_mesh_repeat(vdr_mesh_cylinder(r, -1.3 * r, 1.3 * r, 20), ..
        sum(bool2s(~m.prismatic)));
    slide = vdr_mesh_repeat(vdr_mesh_box(0.8 * r, -1.6 * r, 1.6 * r), ..
        sum(bool2s(m.prismatic)));
    pedestal = vdr_mesh_repeat(vdr_mesh_cylinder(m.pedestal_radius, -m.pedestal_height, 0, ..
        28), 1);
endfunction

// A cylinder of radius r about z from z0 to z1 of `sides` faces, with both ends closed (each a
// fan of quadrilaterals about its centre).
function mesh = vdr_mesh_cylinder(r, z0, z1, sides)
    t = (0:sides - 1) * 2 * %pi / sides;
    ring = [r * cos(t); r * sin(t)];
    V = [ring, ring, [0 0; 0 0]; z0 * ones(1, sides), z1 * ones(1, sides), z0, z1];
    k = 1:sides;
    next = modulo(k, sides) + 1;
    side = [k; next; next + sides; k + sides];
    fan = 1:2:sides - 1;  // quadrilaterals centre, i, i+1, i+2 cover the end in sides/2
    after = modulo(fan + 1, sides) + 1;
    bottom = [(2 * sides + 1) * ones(fan); after; fan + 1; fan];
    top = [(2 * sides + 2) * ones(fan); fan + sides; fan + 1 + sides; after + sides];
    mesh = struct("V", V, "I", [side, bottom, top]);
endfunction

// A box of half width w across z, from z0 to z1.
function mesh = vdr_mesh_box(w, z0, z1)
    V = [-w w w -w -w w w -w
         -w -w w w -w -w w w
         z0 z0 z0 z0 z1 z1 z1 z1];
    I = [1 5 1 2 3 4
         4 6 2 3 4 1
         3 7 6 7 8 5
         2 8 5 6 7 8];
    mesh = struct("V", V, "I", I);
endfunction

// The mesh repeated `count` times, with the normals of its facets (from their diagonals, which
// a facet with two corners in one point also has).
function mesh = vdr_mesh_repeat(one, count)
    nv = size(one.V, 2);
    I = [];
    for j = 1:count
        I = [I, one.I + (j - 1) * nv];
    end
    V = one.V;
    d1 = V(:, one.I(3, :)) - V(:, one.I(1, :));
    d2 = V(:, one.I(4, :)) - V(:, one.I(2, :));
    N = [d1(2, :) .* d2(3, :) - d1(3, :) .* d2(2, :)
         d1(3, :) .* d2(1, :) - d1(1, :) .* d2(3, :)
         d1(1, :) .* d2(2, :) - d1(2, :) .* d2(1, :)];
    N = N ./ (ones(3, 1) * sqrt(sum(N .^ 2, "r")));
    mesh = struct("V", V, "I", I, "N", N, "count", count);
endfunction
