/*
 * Spatial vectors for the derivative kernels, over the element type T of vec3.h (double, or
 * a lane type that does each double's operation in every lane). A motion (twist) is an angular
 * velocity and the velocity of the point at the frame's origin; a force (wrench) is a moment about
 * the origin and a force. Cross products:
 *     m1 x m2  = (w1 x w2, w1 x v2 + v1 x w2)          a motion acting on a motion
 *     m x* f   = (w x n + v x f, w x f)                 a motion acting on a force
 * and m . f = w . n + v . f, which they leave alone: (m1 x m2) . f = -m2 . (m1 x* f).
 * A body's inertia about the origin is the Inertia of rigid_body.h (m, h = m c, I about the
 * origin); it maps a motion to a momentum (I w + h x v, m v - h x w). The same form with no mass
 * holds the rate of change of an inertia that moves with a twist. Private to libVandra, internal
 * linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_KERNELS_SPATIAL_H
#define VANDRA_KERNELS_SPATIAL_H

#include "kernels/link_state.h"
#include "kernels/rigid_body.h"
#include "kernels/vec3.h"

namespace vandra {
namespace {

template <class T>
struct Spatial {
    VecT<T> ang;  // angular velocity, or moment about the origin
    VecT<T> lin;  // velocity of the origin's point, or force
};

template <class T>
inline Spatial<T> zero_spatial() {
    const VecT<T> zero{T(0.0), T(0.0), T(0.0)};
    return {zero, zero};
}

template <class T>
inline Spatial<T> operator+(const Spatial<T>& a, const Spatial<T>& b) {
    return {a.ang + b.ang, a.lin + b.lin};
}

template <class T>
inline Spatial<T> operator-(const Spatial<T>& a, const Spatial<T>& b) {
    return {a.ang - b.ang, a.lin - b.lin};
}

template <class T, class S>
inline Spatial<T> scaled(const S& s, const Spatial<T>& a) {
    return {s * a.ang, s * a.lin};
}

template <class T>
inline T dot(const Spatial<T>& m, const Spatial<T>& f) {
    return dot(m.ang, f.ang) + dot(m.lin, f.lin);
}

/* m1 x m2 */
template <class T>
inline Spatial<T> cross_motion(const Spatial<T>& a, const Spatial<T>& b) {
    return {cross(a.ang, b.ang), cross(a.ang, b.lin) + cross(a.lin, b.ang)};
}

/* m x* f */
template <class T>
inline Spatial<T> cross_force(const Spatial<T>& m, const Spatial<T>& f) {
    return {cross(m.ang, f.ang) + cross(m.lin, f.lin), cross(m.ang, f.lin)};
}

/* S v for a symmetric S */
template <class T>
inline VecT<T> times(const Sym3<T>& S, const VecT<T>& v) {
    return {(S.xx * v.x + S.xy * v.y) + S.xz * v.z, (S.xy * v.x + S.yy * v.y) + S.yz * v.z,
            (S.xz * v.x + S.yz * v.y) + S.zz * v.z};
}

/* The momentum of a body of inertia K moving with the twist m. */
template <class T>
inline Spatial<T> apply(const Inertia<T>& K, const Spatial<T>& m) {
    return {times(K.I, m.ang) + cross(K.h, m.lin), K.m * m.lin - cross(K.h, m.ang)};
}

/* The same for the rate of an inertia, which has no mass. */
template <class T>
inline Spatial<T> apply_rate(const Inertia<T>& B, const Spatial<T>& m) {
    return {times(B.I, m.ang) + cross(B.h, m.lin), -cross(B.h, m.ang)};
}

/* A joint's twist per unit rate: about (or along) the axis z through the point o, in the frame
 * of z and o; a locked joint has none. */
template <class T>
inline Spatial<T> joint_twist(Joint joint, const VecT<T>& z, const VecT<T>& o) {
    const VecT<T> zero{T(0.0), T(0.0), T(0.0)};
    switch (joint) {
        case Joint::kRevolute:
            return {z, cross(o, z)};
        case Joint::kPrismatic:
            return {zero, z};
        case Joint::kLocked:
            break;
    }
    return {zero, zero};
}

/* [w x] S - S [w x] for a symmetric S: symmetric, W + W^T for W = [w x] S. */
template <class T>
inline Sym3<T> commutator(const VecT<T>& w, const Sym3<T>& S) {
    const VecT<T> c0 = cross(w, VecT<T>{S.xx, S.xy, S.xz});
    const VecT<T> c1 = cross(w, VecT<T>{S.xy, S.yy, S.yz});
    const VecT<T> c2 = cross(w, VecT<T>{S.xz, S.yz, S.zz});
    return {c0.x + c0.x, c1.y + c1.y, c2.z + c2.z, c1.x + c0.y, c2.x + c0.z, c2.y + c1.z};
}

/* The rate of change of the inertia K of a body that moves with the twist m = (w, v): the first
 * moment changes by m v + w x h, the inertia about the origin by its rotation [w x] I - I [w x]
 * and by the origin's point moving through the body, 2 (h . v) 1 - v h^T - h v^T. */
template <class T>
inline Inertia<T> inertia_rate(const Inertia<T>& K, const Spatial<T>& m) {
    const VecT<T>& w = m.ang;
    const VecT<T>& v = m.lin;
    const Sym3<T> moved = scaled_identity<T>(2.0 * dot(K.h, v)) + symmetric_outer<T>(-v, K.h);
    return {T(0.0), K.m * v + cross(w, K.h), commutator(w, K.I) + moved};
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_SPATIAL_H */
