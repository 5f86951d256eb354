/*
 * Rigid transforms of one sample: a rotation (column-major, its columns the frame's axes) and an
 * origin, read from and written to the 16 doubles of a homogeneous transform, composed,
 * inverted, and the rotation vector (axis times angle) of a rotation. The placement of poses by
 * base and tool and the arm routines share them. Private to libVandra.
 */
#ifndef VANDRA_KERNELS_POSE_MATH_H
#define VANDRA_KERNELS_POSE_MATH_H

#include <cmath>

namespace vandra {
namespace pose {

struct Frame {
    double R[9];  // element (r, c) at R[3 c + r]
    double p[3];
};

inline Frame identity_frame() {
    return Frame{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}};
}

inline Frame frame_of(const double* T) {
    Frame F;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            F.R[3 * c + r] = T[4 * c + r];
        }
        F.p[c] = T[12 + c];
    }
    return F;
}

inline void store(const Frame& F, double* T) {
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            T[4 * c + r] = F.R[3 * c + r];
        }
        T[4 * c + 3] = 0.0;
        T[12 + c] = F.p[c];
    }
    T[15] = 1.0;
}

// A null transform, or one whose 16 doubles are those of the identity.
inline bool is_identity(const double* T) {
    if (T == nullptr) {
        return true;
    }
    for (int k = 0; k < 16; ++k) {
        const double expected = k % 5 == 0 ? 1.0 : 0.0;
        if (!(T[k] == expected)) {
            return false;
        }
    }
    return true;
}

// Whether F is a rigid transform: finite, its rotation orthonormal to 1e-9 and proper.
inline bool is_rigid(const Frame& F) {
    for (int c = 0; c < 3; ++c) {
        if (!std::isfinite(F.p[c])) {
            return false;
        }
        for (int d = 0; d < 3; ++d) {
            const double* a = F.R + 3 * c;
            const double* b = F.R + 3 * d;
            const double product = (a[0] * b[0] + a[1] * b[1]) + a[2] * b[2];
            if (!(std::fabs(product - (c == d ? 1.0 : 0.0)) <= 1e-9)) {
                return false;  // NaN too
            }
        }
    }
    const double* R = F.R;
    const double det = R[0] * (R[4] * R[8] - R[5] * R[7]) - R[3] * (R[1] * R[8] - R[2] * R[7]) +
                       R[6] * (R[1] * R[5] - R[2] * R[4]);
    return det > 0.0;
}

// R v and R' v.
inline void rotate(const double* R, const double* v, double* out) {
    for (int r = 0; r < 3; ++r) {
        out[r] = (R[r] * v[0] + R[3 + r] * v[1]) + R[6 + r] * v[2];
    }
}

inline void rotate_back(const double* R, const double* v, double* out) {
    for (int c = 0; c < 3; ++c) {
        out[c] = (R[3 * c] * v[0] + R[3 * c + 1] * v[1]) + R[3 * c + 2] * v[2];
    }
}

// a b: the frame b given in a, expressed where a is given.
inline Frame compose(const Frame& a, const Frame& b) {
    Frame out;
    for (int c = 0; c < 3; ++c) {
        rotate(a.R, b.R + 3 * c, out.R + 3 * c);
    }
    rotate(a.R, b.p, out.p);
    for (int r = 0; r < 3; ++r) {
        out.p[r] += a.p[r];
    }
    return out;
}

// a' b: the frame b, given where a is, expressed in a.
inline Frame compose_inverse(const Frame& a, const Frame& b) {
    Frame out;
    for (int c = 0; c < 3; ++c) {
        rotate_back(a.R, b.R + 3 * c, out.R + 3 * c);
    }
    const double d[3] = {b.p[0] - a.p[0], b.p[1] - a.p[1], b.p[2] - a.p[2]};
    rotate_back(a.R, d, out.p);
    return out;
}

// a b' (the frame a seen from b, given where b is).
inline Frame compose_with_inverse(const Frame& a, const Frame& b) {
    Frame out;
    // (a b')[:, c] = a.R (row c of b.R)'
    for (int c = 0; c < 3; ++c) {
        const double row[3] = {b.R[c], b.R[3 + c], b.R[6 + c]};
        rotate(a.R, row, out.R + 3 * c);
    }
    double back[3];
    rotate(out.R, b.p, back);
    for (int r = 0; r < 3; ++r) {
        out.p[r] = a.p[r] - back[r];
    }
    return out;
}

// The rotation vector of R (its axis times its angle in [0, pi]) and the angle itself. Near a
// half turn, where the skew part vanishes, the axis comes from the symmetric part.
inline double rotation_vector(const double* R, double* w) {
    const double v[3] = {0.5 * (R[5] - R[7]), 0.5 * (R[6] - R[2]), 0.5 * (R[1] - R[3])};
    const double c = 0.5 * (((R[0] + R[4]) + R[8]) - 1.0);
    const double s = std::sqrt((v[0] * v[0] + v[1] * v[1]) + v[2] * v[2]);
    const double angle = std::atan2(s, c);
    if (c >= 0.0 || s > 1e-3) {
        const double scale = s > 0.0 ? angle / s : 1.0;
        for (int k = 0; k < 3; ++k) {
            w[k] = v[k] * scale;
        }
        return angle;
    }
    // (R + R')/2 = c I + (1 - c) u u': the column of the largest diagonal element gives u.
    int i = 0;
    for (int k = 1; k < 3; ++k) {
        if (R[4 * k] > R[4 * i]) {
            i = k;
        }
    }
    double u[3];
    for (int r = 0; r < 3; ++r) {
        u[r] = 0.5 * (R[3 * i + r] + R[3 * r + i]);
    }
    u[i] -= c;
    const double norm = std::sqrt((u[0] * u[0] + u[1] * u[1]) + u[2] * u[2]);
    const double sign = (u[0] * v[0] + u[1] * v[1]) + u[2] * v[2] < 0.0 ? -1.0 : 1.0;
    const double scale = norm > 0.0 ? sign * angle / norm : 0.0;
    for (int k = 0; k < 3; ++k) {
        w[k] = u[k] * scale;
    }
    return angle;
}

}  // namespace pose
}  // namespace vandra

#endif /* VANDRA_KERNELS_POSE_MATH_H */
