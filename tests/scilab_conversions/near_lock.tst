// Angle-extraction commands on rotations that are orthonormal only to rounding, at gimbal lock
// and next to it, in stacks of 4 x 4 transforms and of 3 x 3 rotations: unit elements one step of
// the double grid off 1 and zeros holding rounding noise give the exact angles, never NaN (a rule
// built on asin or acos would give NaN for an element of magnitude 1 + 2^-52).
exec(get_absolute_file_path("near_lock.tst") + "zrl_test_helpers.sce", -1);

above = 1 + %eps;        // the double after 1
below = 1 - %eps / 2;    // the double before 1
noise = 2^-53;           // below the lock threshold 2^-52
faint = 2^-60;

// Per convention: rotations at lock and their exact angles. atan2(y, 0) is +-pi/2 by the sign
// of y, atan2(0, x) is 0 for x > 0 and pi for x < 0.
at_lock = list( ..
    list("zrl_c_tr2zyz", ..   // R13, R23 tested; a2 = atan2(0, R33), a3 = atan2(R21, R22)
        list(diag([above above above]), [0 0 0]), ..
        list(diag([-above above -above]), [0 %pi 0]), ..
        list([0 -above 0; above 0 0; 0 0 above], [0 0 %pi/2]), ..
        list([0 -below noise; below 0 -faint; 0 0 below], [0 0 %pi/2])), ..
    list("zrl_c_tr2rpy", ..   // R11, R21 tested; a2 = atan2(-R31, 0), a3 = atan2(-R23, R22)
        list([0 0 above; 0 above 0; -above 0 0], [0 %pi/2 0]), ..
        list([0 -above 0; 0 0 -above; above 0 0], [0 -%pi/2 %pi/2]), ..
        list([noise -below 0; -faint 0 -below; below 0 0], [0 -%pi/2 %pi/2])), ..
    list("zrl_c_tr2eul", ..   // R33, R23 tested; a2 = atan2(R13, 0), a3 = atan2(R21, R22)
        list([0 0 above; 0 above 0; -above 0 0], [0 %pi/2 0]), ..
        list([0 0 -above; above 0 0; 0 -above 0], [0 -%pi/2 %pi/2]), ..
        list([0 0 -below; below 0 faint; 0 -below -noise], [0 -%pi/2 %pi/2])));

// Next to lock: one tested element is 2^-52, so the regular branch runs; the second angle is
// atan2(2^-52, 1 + 2^-52) = 2^-52 or atan2(1 + 2^-52, 2^-52) = pi/2 - 2^-52, each to within one
// step of the double grid; the others are exact.
next_to_lock = list( ..
    list("zrl_c_tr2zyz", [above 0 %eps; 0 above 0; 0 0 above], [0 %eps 0]), ..
    list("zrl_c_tr2rpy", [%eps 0 above; 0 above 0; -above 0 0], [0 %pi/2-%eps 0]), ..
    list("zrl_c_tr2eul", [0 0 above; 0 above 0; -above 0 %eps], [0 %pi/2-%eps 0]));

function T = zrl_with_position(R)
    T = [R, [4; -5; 6]; 0 0 0 1];   // the position is not read
endfunction

for c = 1:size(at_lock)
    extract = zrl_command(at_lock(c)(1));
    T = [];
    R = [];
    expected = [];
    for k = 2:size(at_lock(c))
        T = [T, zrl_with_position(at_lock(c)(k)(1))];
        R = [R, at_lock(c)(k)(1)];
        expected = [expected; at_lock(c)(k)(2)];
    end
    for stack = list(T, R)
        A = extract(stack);
        assert_checkfalse(or(isnan(A)));
        assert_checkequal(A, expected);
        assert_checkequal(extract(stack, "deg"), (180 * expected) / %pi);
    end
    // One sample at a time gives the same rows.
    for k = 1:size(expected, 1)
        assert_checkequal(extract(zrl_block(T, 4, k)), expected(k, :));
        assert_checkequal(extract(zrl_block(R, 3, k)), expected(k, :));
    end
end

for k = 1:size(next_to_lock)
    extract = zrl_command(next_to_lock(k)(1));
    R = next_to_lock(k)(2);
    expected = next_to_lock(k)(3);
    for stack = list(zrl_with_position(R), R, [zrl_with_position(R), eye(4, 4)], [R, eye(3, 3)])
        A = extract(stack);
        assert_checkfalse(or(isnan(A)));
        assert_checkequal(A(1, [1 3]), expected([1 3]));
        assert_checkalmostequal(A(1, 2), expected(2), 0, %eps);
    end
end
