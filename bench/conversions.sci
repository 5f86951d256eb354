// The conversions in vectorised pure Scilab, as a Scilab programmer would write them without the
// add-on: one pass of the elementary functions over whole rows of samples, each result row
// stored into its row of a 16 x N matrix (one transform per column), reshaped at the end to the
// 4 x 4N stack; the extractions read the rows of the stack reshaped to 16 x N. No loop over
// samples. Of the layouts tried (concatenating columns, then transposing) this was the fastest.
// They follow the same formulas, products in the same order, so they agree with the commands to
// rounding.

// The N transforms from the nine rotation rows (each 1 x N) and the position rows, or none.
function T = vec_stack(r11, r21, r31, r12, r22, r32, r13, r23, r33, px, py, pz)
    N = size(r11, 2);
    T = zeros(16, N);
    T(1, :) = r11; T(2, :) = r21; T(3, :) = r31;
    T(5, :) = r12; T(6, :) = r22; T(7, :) = r32;
    T(9, :) = r13; T(10, :) = r23; T(11, :) = r33;
    if argn(2) > 9 then
        T(13, :) = px; T(14, :) = py; T(15, :) = pz;
    end
    T(16, :) = 1;
    T = matrix(T, 4, 4 * N);
endfunction

// Sines and cosines of the three angle columns of A, as rows.
function [c1, s1, c2, s2, c3, s3] = vec_trig(A)
    B = A';
    c1 = cos(B(1, :)); s1 = sin(B(1, :));
    c2 = cos(B(2, :)); s2 = sin(B(2, :));
    c3 = cos(B(3, :)); s3 = sin(B(3, :));
endfunction

function T = vec_zyz2tr(A)
    [c1, s1, c2, s2, c3, s3] = vec_trig(A);
    T = vec_stack(c1 .* c2 .* c3 - s1 .* s3, c1 .* s3 + s1 .* c2 .* c3, -s2 .* c3, ..
                  -c1 .* c2 .* s3 - s1 .* c3, c1 .* c3 - s1 .* c2 .* s3, s2 .* s3, ..
                  c1 .* s2, s1 .* s2, c2);
endfunction

function T = vec_rpy2tr(A)
    [c1, s1, c2, s2, c3, s3] = vec_trig(A);
    T = vec_stack(c1 .* c2, s1 .* c2, -s2, ..
                  c1 .* s2 .* s3 - s1 .* c3, c1 .* c3 + s1 .* s2 .* s3, c2 .* s3, ..
                  s1 .* s3 + c1 .* s2 .* c3, s1 .* s2 .* c3 - c1 .* s3, c2 .* c3);
endfunction

function T = vec_eul2tr(A)
    [c1, s1, c2, s2, c3, s3] = vec_trig(A);
    T = vec_stack(c2 .* c3, c1 .* s3 + s1 .* s2 .* c3, s1 .* s3 - c1 .* s2 .* c3, ..
                  -c2 .* s3, c1 .* c3 - s1 .* s2 .* s3, s1 .* c3 + c1 .* s2 .* s3, ..
                  s2, -s1 .* c2, c1 .* c2);
endfunction

function T = vec_xyz2tr(P)
    N = size(P, 1);
    B = P';
    o = ones(1, N); z = zeros(1, N);
    T = vec_stack(o, z, z, z, o, z, z, z, o, B(1, :), B(2, :), B(3, :));
endfunction

// Gimbal lock: both tested elements below 2^-52 in magnitude. There the first angle is 0 and
// the regular formulas are replaced by the singular ones.
function A = vec_tr2zyz(T)
    R = matrix(T, 16, size(T, 2) / 4);   // one transform per column
    r11 = R(1, :); r21 = R(2, :); r12 = R(5, :); r22 = R(6, :);
    r13 = R(9, :); r23 = R(10, :); r33 = R(11, :);
    lock = abs(r13) < %eps & abs(r23) < %eps;
    a1 = atan(r23, r13);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(r13 .* c + r23 .* s, r33);
    a3 = atan(-s .* r11 + r21 .* c, -s .* r12 + r22 .* c);
    a2(lock) = atan(zeros(r33(lock)), r33(lock));
    a3(lock) = atan(r21(lock), r22(lock));
    A = [a1; a2; a3]';
endfunction

function A = vec_tr2rpy(T)
    R = matrix(T, 16, size(T, 2) / 4);
    r11 = R(1, :); r21 = R(2, :); r31 = R(3, :); r12 = R(5, :); r22 = R(6, :);
    r13 = R(9, :); r23 = R(10, :);
    lock = abs(r11) < %eps & abs(r21) < %eps;
    a1 = atan(r21, r11);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(-r31, r11 .* c + r21 .* s);
    a3 = atan(r13 .* s - r23 .* c, r22 .* c - r12 .* s);
    a2(lock) = atan(-r31(lock), zeros(r31(lock)));
    a3(lock) = atan(-r23(lock), r22(lock));
    A = [a1; a2; a3]';
endfunction

function A = vec_tr2eul(T)
    R = matrix(T, 16, size(T, 2) / 4);
    r11 = R(1, :); r21 = R(2, :); r12 = R(5, :); r22 = R(6, :);
    r13 = R(9, :); r23 = R(10, :); r33 = R(11, :);
    lock = abs(r33) < %eps & abs(r23) < %eps;
    a1 = atan(-r23, r33);
    a1(lock) = 0;
    s = sin(a1); c = cos(a1);
    a2 = atan(r13, r33 .* c - r23 .* s);
    a3 = atan(-r12, r11);
    a2(lock) = atan(r13(lock), zeros(r13(lock)));
    a3(lock) = atan(r21(lock), r22(lock));
    A = [a1; a2; a3]';
endfunction
