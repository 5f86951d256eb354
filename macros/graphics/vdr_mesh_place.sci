// Internal to vandra_graphicslib. The facets of `mesh` (vdr_arm_meshes) placed in the frames
// given side by side in F (4 x 4K, one 4x4 transform per copy): X, Y and Z hold one facet per
// column, as plot3d and a Fac3d entity take them, and N their unit normals (3 x nf).
function [X, Y, Z, N] = vdr_mesh_place(mesh, F)
    V = mesh.V;
    nv = size(V, 2);
    nf = size(mesh.N, 2);
    count = size(F, 2) / 4;
    W = zeros(3, nv * count);
    N = zeros(3, nf * count);
    for j = 1:count
        R = F(1:3, 4 * j - 3:4 * j - 1);
        W(:, (j - 1) * nv + 1:j * nv) = R * V + F(1:3, 4 * j) * ones(1, nv);
        N(:, (j - 1) * nf + 1:j * nf) = R * mesh.N;
    end
    shape = size(mesh.I);
    X = matrix(W(1, mesh.I), shape);
    Y = matrix(W(2, mesh.I), shape);
    Z = matrix(W(3, mesh.I), shape);
endfunction
