// Round trips through the building and the extraction commands, in radians and in degrees.
exec(get_absolute_file_path("round_trips.tst") + "zrl_test_helpers.sce", -1);

// Angles inside each convention's regular range (second angle in [0, pi] for Z-Y-Z, in
// [-pi/2, pi/2] for the other two), away from gimbal lock.
grid = [-3 -2 -1 -0.2 0.2 1 2 3];
[g1, g3] = ndgrid(grid, grid);
n = size(g1, "*");
middle = linspace(0.1, 1.4, n)';
regular = list([g1(:), middle + 1.5, g3(:)], [g1(:), middle - 0.75, g3(:)], ..
    [g1(:), middle - 0.75, g3(:)]);

for c = 1:size(zrl_conventions, 1)
    build = zrl_command(zrl_conventions(c, 1));
    extract = zrl_command(zrl_conventions(c, 2));
    A = regular(c);
    T = build(A);
    assert_checkalmostequal(extract(T), A, 0, 1e-13);
    D = (180 * A) / %pi;
    assert_checkalmostequal(extract(build(D, "deg"), "deg"), D, 0, 1e-11);
    assert_checkalmostequal(extract(build(D(:, 1), D(:, 2), D(:, 3), "deg"), "deg"), D, 0, 1e-11);

    // Any angles at all: the extracted angles build the same rotation, and each rotation is
    // orthonormal with determinant 1.
    B = [A; A * 2.5; -A * 1.7; [0.3 0 0.5]; [0.3 %pi 0.5]; [0.3 %pi/2 0.5]; [0.3 -%pi/2 0.5]];
    T = build(B);
    assert_checkalmostequal(build(extract(T)), T, 0, 1e-14);
    assert_checkalmostequal(build(extract(T, "deg"), "deg"), T, 0, 1e-13);
    for k = 1:size(B, 1)
        R = zrl_block(T, 4, k)(1:3, 1:3);
        assert_checkalmostequal(R' * R, eye(3, 3), 0, 1e-15);
        assert_checkalmostequal(det(R), 1, 1e-15);
    end
end
