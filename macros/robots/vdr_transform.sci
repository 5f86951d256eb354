// Internal to vandralib. Checks a base or tool transform: a 4x4 homogeneous transform of finite
// reals whose last row is exactly [0 0 0 1] and whose rotation (rows and columns 1 to 3) is
// orthonormal to 1e-9 (the largest element of R'*R - I) with determinant +1, a turn and not a
// mirror. Returns it as given. subject starts the messages ("vandra_robot: base").
function T = vdr_transform(subject, T)
    T = vdr_reals(subject, T, [4 4], "a 4x4 homogeneous transform");
    if or(T(4, :) <> [0 0 0 1]) then
        error(subject + " must have the last row [0 0 0 1]; got " + sci2exp(T(4, :)));
    end
    R = T(1:3, 1:3);
    deviation = max(abs(R' * R - eye(3, 3)));
    if deviation > 1e-9 then
        error(msprintf("%s must have an orthonormal rotation T(1:3, 1:3): R''*R differs " + ..
            "from eye(3, 3) by %.3g, more than 1e-9", subject, deviation));
    end
    // The determinant written out: a script's own variable det would hide the function.
    turn = R(1, 1) * (R(2, 2) * R(3, 3) - R(2, 3) * R(3, 2)) - ..
        R(1, 2) * (R(2, 1) * R(3, 3) - R(2, 3) * R(3, 1)) + ..
        R(1, 3) * (R(2, 1) * R(3, 2) - R(2, 2) * R(3, 1));
    if turn < 0 then
        error(subject + " must have a rotation T(1:3, 1:3) of determinant +1; it has -1, a " + ..
            "mirror image");
    end
endfunction
