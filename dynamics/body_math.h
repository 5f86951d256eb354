/*
 * Small rigid-body algebra for the joint-space and kinematics units: vectors, rotations, the
 * inertia of a body about a frame origin and the wrench on it, all in plain value types.
 * Private to libVandra.
 */
#ifndef VANDRA_BODY_MATH_H
#define VANDRA_BODY_MATH_H

#include "vandra.h"

namespace vandra {
namespace body {

inline Vect operator+(const Vect& a, const Vect& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

inline Vect operator-(const Vect& a, const Vect& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

inline Vect operator-(const Vect& a) {
    return {-a.x, -a.y, -a.z};
}

inline Vect operator*(double s, const Vect& a) {
    return {s * a.x, s * a.y, s * a.z};
}

inline Vect cross(const Vect& a, const Vect& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline double dot(const Vect& a, const Vect& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

/* R v, R column-major */
inline Vect times(const double* R, const Vect& v) {
    return {R[0] * v.x + R[3] * v.y + R[6] * v.z, R[1] * v.x + R[4] * v.y + R[7] * v.z,
            R[2] * v.x + R[5] * v.y + R[8] * v.z};
}

/* R^T v */
inline Vect trans_times(const double* R, const Vect& v) {
    return {R[0] * v.x + R[1] * v.y + R[2] * v.z, R[3] * v.x + R[4] * v.y + R[5] * v.z,
            R[6] * v.x + R[7] * v.y + R[8] * v.z};
}

/* A symmetric 3x3 matrix by its six distinct elements. */
struct Sym3 {
    double xx, yy, zz, xy, xz, yz;
};

inline Sym3 operator+(const Sym3& a, const Sym3& b) {
    return {a.xx + b.xx, a.yy + b.yy, a.zz + b.zz, a.xy + b.xy, a.xz + b.xz, a.yz + b.yz};
}

/* The symmetric part of a column-major 3x3 matrix; a symmetric one is returned exactly. */
inline Sym3 symmetric_part(const double* A) {
    return {A[0], A[4], A[8], 0.5 * (A[3] + A[1]), 0.5 * (A[6] + A[2]), 0.5 * (A[7] + A[5])};
}

inline Sym3 scaled_identity(double s) {
    return {s, s, s, 0.0, 0.0, 0.0};
}

/* a b^T + b a^T */
inline Sym3 symmetric_outer(const Vect& a, const Vect& b) {
    return {2.0 * a.x * b.x,       2.0 * a.y * b.y,       2.0 * a.z * b.z,
            a.x * b.y + b.x * a.y, a.x * b.z + b.x * a.z, a.y * b.z + b.y * a.z};
}

/* R S R^T: S expressed in the frame whose axes are the columns of R. */
inline Sym3 rotated(const double* R, const Sym3& S) {
    // The columns of R S.
    const Vect a0 = times(R, Vect{S.xx, S.xy, S.xz});
    const Vect a1 = times(R, Vect{S.xy, S.yy, S.yz});
    const Vect a2 = times(R, Vect{S.xz, S.yz, S.zz});
    // Column c of (R S) R^T is a0 R[c] + a1 R[c+3] + a2 R[c+6]; its lower half is enough.
    const double x0 = a0.x * R[0] + a1.x * R[3] + a2.x * R[6];
    const double y0 = a0.y * R[0] + a1.y * R[3] + a2.y * R[6];
    const double z0 = a0.z * R[0] + a1.z * R[3] + a2.z * R[6];
    const double y1 = a0.y * R[1] + a1.y * R[4] + a2.y * R[7];
    const double z1 = a0.z * R[1] + a1.z * R[4] + a2.z * R[7];
    const double z2 = a0.z * R[2] + a1.z * R[5] + a2.z * R[8];
    return {x0, y1, z2, y0, z0, z1};
}

/* The inertia of a rigid body (or of several bodies fixed together) about a frame origin, in that
 * frame: mass m, first moment h = m c for the centre of mass c, rotational inertia I about the
 * origin. */
struct Inertia {
    double m;
    Vect h;
    Sym3 I;
};

inline Inertia operator+(const Inertia& a, const Inertia& b) {
    return {a.m + b.m, a.h + b.h, a.I + b.I};
}

/* The same body about the point d of this frame (parallel axes):
 * I' = I + d u^T + u d^T - 2 (u . d) 1 with u = h - (m/2) d, and h' = h - m d. */
inline Inertia shifted(const Inertia& body, const Vect& d) {
    const Vect u = body.h - (0.5 * body.m) * d;
    return {body.m, body.h - body.m * d,
            body.I + symmetric_outer(d, u) + scaled_identity(-2.0 * dot(u, d))};
}

/* The same body about the same point, in the frame whose axes are the columns of R. */
inline Inertia rotated(const double* R, const Inertia& body) {
    return {body.m, times(R, body.h), rotated(R, body.I)};
}

/* A link's own body about its frame origin, in its frame. */
inline Inertia link_inertia(const Link& link) {
    const Inertia about_centre{link.m, Vect{0.0, 0.0, 0.0}, symmetric_part(link.I)};
    return shifted(about_centre, -*link.r);
}

/* How a link's joint moves it; a joint type other than 0 and 1 is locked (no motion of its own),
 * as newton_euler takes it. */
enum class Joint { kRevolute, kPrismatic, kLocked };

inline Joint joint_of(const Link& link) {
    return link.joint_type == 0   ? Joint::kRevolute
           : link.joint_type == 1 ? Joint::kPrismatic
                                  : Joint::kLocked;
}

/* A force and a moment about a frame origin, in that frame. */
struct Wrench {
    Vect f;
    Vect n;
};

}  // namespace body
}  // namespace vandra

#endif /* VANDRA_BODY_MATH_H */
