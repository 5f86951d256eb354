// Internal to vandralib. The inertia tensor about the centre of mass from one of its three forms:
// the 3x3 tensor, the six values [Ixx Iyy Izz Ixy Iyz Ixz] (elements of the tensor, Ixy being
// I(1,2)) or the three principal values [Ixx Iyy Izz]. The tensor must be symmetric and positive
// semi-definite, both up to a relative 1e-9 of its largest element; it is kept as given.
function I = vdr_inertia(subject, value)
    expected = "a 3x3 matrix, 6 values [Ixx Iyy Izz Ixy Iyz Ixz] or 3 principal values";
    value = vdr_reals(subject, value, [3 3; 1 6; 6 1; 1 3; 3 1], expected);
    select size(value, "*")
    case 3 then
        I = diag(value);
    case 6 then
        v = value;
        I = [v(1), v(4), v(6); v(4), v(2), v(5); v(6), v(5), v(3)];
    else
        I = value;
    end
    tolerance = 1e-9 * max(abs(I));
    if max(abs(I - I')) > tolerance then
        error(subject + " must be symmetric; got " + sci2exp(I));
    end
    moments = spec((I + I') / 2);
    if min(moments) < -tolerance then
        error(msprintf("%s must be positive semi-definite; its principal moments are %s", ..
            subject, strcat(msprintf("%.6g\n", gsort(moments, "g", "i")), ", ")));
    end
endfunction
