/*
 * Rigid-body values for the kernels: the inertia of a body about a frame origin and the wrench on
 * it, over the element type T of vec3.h (double, or a lane type that does each double's
 * operation in every lane). Every expression fixes the order of its sums, so that the lanes give
 * the scalar bits.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_RIGID_BODY_H
#define VANDRA_KERNELS_RIGID_BODY_H

#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

/* A symmetric 3x3 matrix by its six distinct elements. */
template <class T>
struct Sym3 {
    T xx, yy, zz, xy, xz, yz;
};

template <class T>
inline Sym3<T> operator+(const Sym3<T>& a, const Sym3<T>& b) {
    return {a.xx + b.xx, a.yy + b.yy, a.zz + b.zz, a.xy + b.xy, a.xz + b.xz, a.yz + b.yz};
}

/* The symmetric part of a column-major 3x3 matrix; a symmetric one is returned exactly. */
inline Sym3<double> symmetric_part(const double* A) {
    return {A[0], A[4], A[8], 0.5 * (A[3] + A[1]), 0.5 * (A[6] + A[2]), 0.5 * (A[7] + A[5])};
}

template <class T>
inline Sym3<T> scaled_identity(T s) {
    return {s, s, s, T(0.0), T(0.0), T(0.0)};
}

/* a b^T + b a^T */
template <class T>
inline Sym3<T> symmetric_outer(const VecT<T>& a, const VecT<T>& b) {
    return {2.0 * a.x * b.x,       2.0 * a.y * b.y,       2.0 * a.z * b.z,
            a.x * b.y + b.x * a.y, a.x * b.z + b.x * a.z, a.y * b.z + b.y * a.z};
}

/* R S R^T: S expressed in the frame whose axes are the columns of R. */
template <class T>
inline Sym3<T> rotated(const T* R, const Sym3<T>& S) {
    using V = VecT<T>;
    // The columns of R S.
    const V a0 = times(R, V{S.xx, S.xy, S.xz});
    const V a1 = times(R, V{S.xy, S.yy, S.yz});
    const V a2 = times(R, V{S.xz, S.yz, S.zz});
    // Column c of (R S) R^T is a0 R[c] + a1 R[c+3] + a2 R[c+6]; its lower half is enough.
    const T x0 = a0.x * R[0] + a1.x * R[3] + a2.x * R[6];
    const T y0 = a0.y * R[0] + a1.y * R[3] + a2.y * R[6];
    const T z0 = a0.z * R[0] + a1.z * R[3] + a2.z * R[6];
    const T y1 = a0.y * R[1] + a1.y * R[4] + a2.y * R[7];
    const T z1 = a0.z * R[1] + a1.z * R[4] + a2.z * R[7];
    const T z2 = a0.z * R[2] + a1.z * R[5] + a2.z * R[8];
    return {x0, y1, z2, y0, z0, z1};
}

/* The inertia of a rigid body (or of several bodies fixed together) about a frame origin, in that
 * frame: mass m, first moment h = m c for the centre of mass c, rotational inertia I about the
 * origin. */
template <class T>
struct Inertia {
    T m;
    VecT<T> h;
    Sym3<T> I;
};

template <class T>
inline Inertia<T> operator+(const Inertia<T>& a, const Inertia<T>& b) {
    return {a.m + b.m, a.h + b.h, a.I + b.I};
}

/* The same doubles in every lane. */
template <class T>
inline Inertia<T> spread(const Inertia<double>& body) {
    const Sym3<double>& I = body.I;
    return {T(body.m), VecT<T>{T(body.h.x), T(body.h.y), T(body.h.z)},
            Sym3<T>{T(I.xx), T(I.yy), T(I.zz), T(I.xy), T(I.xz), T(I.yz)}};
}

/* The same body about the point d of this frame (parallel axes):
 * I' = I + d u^T + u d^T - 2 (u . d) 1 with u = h - (m/2) d, and h' = h - m d. */
template <class T>
inline Inertia<T> shifted(const Inertia<T>& body, const VecT<T>& d) {
    const VecT<T> u = body.h - (0.5 * body.m) * d;
    return {body.m, body.h - body.m * d,
            body.I + symmetric_outer<T>(d, u) + scaled_identity<T>(-2.0 * dot(u, d))};
}

/* The same body about the same point, in the frame whose axes are the columns of R. */
template <class T>
inline Inertia<T> rotated(const T* R, const Inertia<T>& body) {
    return {body.m, times(R, body.h), rotated(R, body.I)};
}

/* A link's own body about its frame origin, in its frame. */
inline Inertia<double> link_inertia(const Link& link) {
    const Inertia<double> about_centre{link.m, Vect{0.0, 0.0, 0.0}, symmetric_part(link.I)};
    return shifted<double>(about_centre, -*link.r);
}

/* A force and a moment about a frame origin, in that frame. */
template <class T>
struct Wrench {
    VecT<T> f;
    VecT<T> n;
};

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_RIGID_BODY_H */
