// Transform-building commands: argument forms, layout of the 4 x 4N result, the degree option.
exec(get_absolute_file_path("building.tst") + "zrl_test_helpers.sce", -1);

// Angle triples, one per row: zeros, quarter turns, generic and large values.
angles = [0 0 0; %pi/2 0 0; 0 %pi/2 0; 0 0 %pi/2; 0.1 0.2 0.3; -1.2 2.5 -3; 7 -8 9];
n = size(angles, 1);

// Layout: pure translations are exact, so the whole stack can be written out.
expected = [];
for k = 1:n
    expected = [expected, [eye(3, 3), angles(k, :)'; 0 0 0 1]];
end
assert_checkequal(zrl_c_xyz2tr(angles), expected);
assert_checkequal(zrl_c_xyz2tr(angles(:, 1), angles(:, 2), angles(:, 3)), expected);
assert_checkequal(zrl_c_xyz2tr([%nan %inf -%inf]), [eye(3, 3), [%nan; %inf; -%inf]; 0 0 0 1]);

for c = 1:size(zrl_conventions, 1)
    build = zrl_command(zrl_conventions(c, 1));
    convention = zrl_conventions(c, 3);
    T = build(angles);
    assert_checkequal(size(T), [4, 4 * n]);
    for k = 1:n
        B = zrl_block(T, 4, k);
        assert_checkalmostequal(B(1:3, 1:3), zrl_reference_rotation(convention, angles(k, :)), ..
            0, 4 * %eps);
        assert_checkequal(B(4, :), [0 0 0 1]);
        assert_checkequal(B(1:3, 4), [0; 0; 0]);
        assert_checkequal(B, build(angles(k, :)));          // sample k alone, same bits
    end
    // The column form and the matrix form are the same computation.
    assert_checkequal(build(angles(:, 1), angles(:, 2), angles(:, 3)), T);
    // Degrees: (pi * x) / 180 per value, then the same computation.
    degrees = [180 90 3; -45 30 720; 0.5 -0.25 1e-3];
    radians = (%pi * degrees) / 180;
    assert_checkequal(build(degrees, "deg"), build(radians));
    assert_checkequal(build(degrees(:, 1), degrees(:, 2), degrees(:, 3), "deg"), build(radians));
    // A bare call hands its result to ans.
    build([0 0 0]);
    assert_checkequal(ans, eye(4, 4));
end

// Exact degree arithmetic, seen through rpy2tr(a, 0, 0): R11 = cos(a) and R21 = sin(a). The
// product comes first: 3 * (pi / 180) would be 0.05235987755982989, whose sine differs.
T = zrl_c_rpy2tr([180 0 0; 90 0 0; 3 0 0], "deg");
exact = [3.141592653589793, 1.5707963267948966, 0.05235987755982988];
assert_checkequal(T(1, [1 5 9]), cos(exact));
assert_checkequal(T(2, [1 5 9]), sin(exact));
assert_checktrue(sin(0.05235987755982989) <> sin(exact(3)));

// Any text that begins with "deg" names degrees.
for unit = ["deg", "degrees", "degX"]
    assert_checkequal(zrl_c_zyz2tr([10 20 30], unit), zrl_c_zyz2tr([10 20 30], "deg"));
    assert_checkequal(zrl_c_eul2tr(10, 20, 30, unit), zrl_c_eul2tr([10 20 30], "deg"));
end

// The caller's variables keep their degree values; one variable passed as two or three of the
// columns is converted once per argument.
D = [10 20 30; 40 50 60];
D0 = D;
T = zrl_c_rpy2tr(D, "deg");
assert_checkequal(D, D0);
col = [10; 40];
col0 = col;
assert_checkequal(zrl_c_rpy2tr(col, col, col, "deg"), zrl_c_rpy2tr([col0 col0 col0], "deg"));
assert_checkequal(zrl_c_rpy2tr(col, col, D(:, 3), "deg"), zrl_c_rpy2tr([col0 col0 D0(:, 3)], "deg"));
assert_checkequal(col, col0);
