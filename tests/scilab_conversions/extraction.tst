// Angle-extraction commands: stacks of 4 x 4 transforms and 3 x 3 rotations, result layout,
// exact angles, the gimbal-lock rule, the degree option.
exec(get_absolute_file_path("extraction.tst") + "zrl_test_helpers.sce", -1);

function T = zrl_transform(R)
    T = [R, [1; 2; 3]; 0 0 0 1];   // the position must be ignored
endfunction

quarter_x = [1 0 0; 0 0 -1; 0 1 0];       // exact quarter turn about x
half_y = diag([-1 1 -1]);                 // exact half turn about y
identity = eye(3, 3);

// Exact cases, per convention: rotation, angles in radians, the same in degrees.
exact_cases = list( ..
    list(identity, [0 0 0; 0 0 0; 0 0 0]), ..
    list(quarter_x, [-%pi/2 %pi/2 %pi/2; 0 0 %pi/2; %pi/2 0 0]), ..
    list(half_y, [0 %pi 0; %pi 0 %pi; -%pi 0 -%pi]));
exact_degrees = list([0 0 0; 0 0 0; 0 0 0], [-90 90 90; 0 0 90; 90 0 0], ..
    [0 180 0; 180 0 180; -180 0 -180]);

for c = 1:size(zrl_conventions, 1)
    extract = zrl_command(zrl_conventions(c, 2));
    for k = 1:size(exact_cases)
        R = exact_cases(k)(1);
        assert_checkequal(extract(zrl_transform(R)), exact_cases(k)(2)(c, :));
        assert_checkequal(extract(R), exact_cases(k)(2)(c, :));
        assert_checkequal(extract(zrl_transform(R), "deg"), exact_degrees(k)(c, :));
        assert_checkequal(extract(R, "degrees"), exact_degrees(k)(c, :));
    end

    // Stacks: sample i is columns 4i-3..4i (or 3i-2..3i); row i of the result is sample i.
    build = zrl_command(zrl_conventions(c, 1));
    samples = [0.1 0.2 0.3; -0.4 0.5 -0.6; 1.0 1.1 1.2; 2.0 -0.3 -2.5];
    T = build(samples);                                     // 4 x 16
    R = [];
    for k = 1:4
        R = [R, zrl_block(T, 4, k)(1:3, 1:3)];              // 3 x 12
    end
    A = extract(T);
    assert_checkequal(size(A), [4, 3]);
    assert_checkequal(extract(R), A);                        // same angles from either stack
    assert_checkequal(extract(T(:, 1:12)), A(1:3, :));       // 4 x 12: three transforms
    assert_checkequal(extract(T(:, 5:8)), A(2, :));
    for k = 1:4
        assert_checkequal(extract(zrl_block(T, 4, k)), A(k, :));
        assert_checkequal(extract(zrl_block(R, 3, k)), A(k, :));
    end
    // Degrees: (180 * a) / pi per angle.
    assert_checkequal(extract(T, "deg"), (180 * A) / %pi);
    assert_checkequal(extract(R, "deg"), (180 * A) / %pi);
    // A bare call hands its result to ans.
    extract(eye(4, 4));
    assert_checkequal(size(ans), [1, 3]);
end

// Gimbal lock: the first angle is 0 and the third takes the whole combined turn.
locked = list( ..
    list("zrl_c_zyz2tr", "zrl_c_tr2zyz", [0.3 0 0.5], [0 0 0.8]), ..
    list("zrl_c_zyz2tr", "zrl_c_tr2zyz", [0.3 %pi 0.5], [0 %pi 0.2]), ..
    list("zrl_c_rpy2tr", "zrl_c_tr2rpy", [0.3 %pi/2 0.5], [0 %pi/2 0.2]), ..
    list("zrl_c_rpy2tr", "zrl_c_tr2rpy", [0.3 -%pi/2 0.5], [0 -%pi/2 0.8]), ..
    list("zrl_c_eul2tr", "zrl_c_tr2eul", [0.3 %pi/2 0.5], [0 %pi/2 0.8]), ..
    list("zrl_c_eul2tr", "zrl_c_tr2eul", [0.3 -%pi/2 0.5], [0 -%pi/2 0.2]));
for k = 1:size(locked)
    build = zrl_command(locked(k)(1));
    extract = zrl_command(locked(k)(2));
    T = build(locked(k)(3));
    A = extract(T);
    assert_checkequal(A(1), 0);
    assert_checkalmostequal(A, locked(k)(4), 0, 1e-15);
    assert_checkalmostequal(build(A), T, 0, 1e-15);          // the same rotation again
end

// The singularity threshold is strict at 2^-52.
T = eye(4, 4);
T(1, 3) = 2^-52;
assert_checkequal(zrl_c_tr2zyz(T), [0, 2^-52, 0]);
T(1, 3) = 2^-53;
assert_checkequal(zrl_c_tr2zyz(T), [0 0 0]);
