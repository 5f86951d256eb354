// The conversions in vectorised pure Scilab, as a Scilab programmer would write them without the
// add-on: one pass of the elementary functions over whole columns, then the 4 x 4N stack (or the
// N x 3 angles) assembled by concatenation and reshaping, with no loop over samples. They follow
// the same formulas, products in the same order, so they agree with the commands to rounding.

// The N transforms from the nine rotation columns (each N x 1), position P (N x 3) or zero.
function T = vec_stack(r11, r21, r31, r12, r22, r32, r13, r23, r33, P)
    N = size(r11, 1);
    z = zeros(N, 1);
    if isempty(P) then
        P = [z, z, z];
    end
    T = matrix([r11, r21, r31, z, r12, r22, r32, z, r13, r23, r33, z, P, ones(N, 1)]', 4, 4 * N);
endfunction

function T = vec_zyz2tr(A)
    c1 = cos(A(:, 1)); s1 = sin(A(:, 1));
    c2 = cos(A(:, 2)); s2 = sin(A(:, 2));
    c3 = cos(A(:, 3)); s3 = sin(A(:, 3));
    T = vec_stack(c1 .* c2 .* c3 - s1 .* s3, c1 .* s3 + s1 .* c2 .* c3, -s2 .* c3, ..
                  -c1 .* c2 .* s3 - s1 .* c3, c1 .* c3 - s1 .* c2 .* s3, s2 .* s3, ..
                  c1 .* s2, s1 .* s2, c2, []);
endfunction

function T = vec_rpy2tr(A)
    c1 = cos(A(:, 1)); s1 = sin(A(:, 1));
    c2 = cos(A(:, 2)); s2 = sin(A(:, 2));
    c3 = cos(A(:, 3)); s3 = sin(A(:, 3));
    T = vec_stack(c1 .* c2, s1 .* c2, -s2, ..
                  c1 .* s2 .* s3 - s1 .* c3, c1 .* c3 + s1 .* s2 .* s3, c2 .* s3, ..
                  s1 .* s3 + c1 .* s2 .* c3, s1 .* s2 .* c3 - c1 .* s3, c2 .* c3, []);
endfunction

function T = vec_eul2tr(A)
    c1 = cos(A(:, 1)); s1 = sin(A(:, 1));
    c2 = cos(A(:, 2)); s2 = sin(A(:, 2));
    c3 = cos(A(:, 3)); s3 = sin(A(:, 3));
    T = vec_stack(c2 .* c3, c1 .* s3 + s1 .* s2 .* c3, s1 .* s3 - c1 .* s2 .* c3, ..
                  -c2 .* s3, c1 .* c3 - s1 .* s2 .* s3, s1 .* c3 + c1 .* s2 .* s3, ..
                  s2, -s1 .* c2, c1 .* c2, []);
endfunction

function T = vec_xyz2tr(P)
    N = size(P, 1);
    o = ones(N, 1); z = zeros(N, 1);
    T = vec_stack(o, z, z, z, o, z, z, z, o, P);
endfunction

// The rotation elements of a 4 x 4N stack as N x 1 columns: R(k) is element k (1..16) of each
// transform.
function R = vec_elements(T)
    R = matrix(T, 16, size(T, 2) / 4)';
endfunction

// Gimbal lock: both tested elements below 2^-52 in magnitude. There the first angle is 0 and
// the regular formulas are replaced by the singular ones.
function A = vec_tr2zyz(T)
    R = vec_elements(T);
    r11 = R(:, 1); r21 = R(:, 2); r12 = R(:, 5); r22 = R(:, 6);
    r13 = R(:, 9); r23 = R(:, 10); r33 = R(:, 11);
    lock = abs(r13) < %eps & abs(r23) < %eps;
    a1 = atan(r23, r13);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(r13 .* c + r23 .* s, r33);
    a3 = atan(-s .* r11 + r21 .* c, -s .* r12 + r22 .* c);
    a2(lock) = atan(zeros(r33(lock)), r33(lock));
    a3(lock) = atan(r21(lock), r22(lock));
    A = [a1, a2, a3];
endfunction

function A = vec_tr2rpy(T)
    R = vec_elements(T);
    r11 = R(:, 1); r21 = R(:, 2); r31 = R(:, 3); r12 = R(:, 5); r22 = R(:, 6);
    r13 = R(:, 9); r23 = R(:, 10);
    lock = abs(r11) < %eps & abs(r21) < %eps;
    a1 = atan(r21, r11);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(-r31, r11 .* c + r21 .* s);
    a3 = atan(r13 .* s - r23 .* c, r22 .* c - r12 .* s);
    a2(lock) = atan(-r31(lock), zeros(r31(lock)));
    a3(lock) = atan(-r23(lock), r22(lock));
    A = [a1, a2, a3];
endfunction

function A = vec_tr2eul(T)
    R = vec_elements(T);
    r11 = R(:, 1); r21 = R(:, 2); r12 = R(:, 5); r22 = R(:, 6);
    r13 = R(:, 9); r23 = R(:, 10); r33 = R(:, 11);
    lock = abs(r33) < %eps & abs(r23) < %eps;
    a1 = atan(-r23, r33);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(r13, r33 .* c - r23 .* s);
    a3 = atan(-r12, r11);
    a2(lock) = atan(r13(lock), zeros(r13(lock)));
    a3(lock) = atan(r21(lock), r22(lock));
    A = [a1, a2, a3];
endfunction
