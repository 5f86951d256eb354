/*
 * The joint-space mass matrix M(q) by the composite-rigid-body algorithm, over the element type T
 * (double for vandra_mass_matrix, a lane type for the batches): the link inertias from the tip
 * back to the base, each joint's column from the wrench that a unit acceleration of the joint
 * needs, symmetric by construction. The constant description of link i is read from
 * robot.links[i], its frame from state[i] (link_state.h); the elements go through a sink
 * (sinks.h).
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_MASS_MATRIX_H
#define VANDRA_KERNELS_MASS_MATRIX_H

#include <cstddef>
#include <cstdint>

#include "kernels/link_state.h"
#include "kernels/rigid_body.h"
#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

// Joint i's frame is the one in which its axis is z through the origin: link frame i-1 (the base
// for i = 0) in the standard convention, link frame i in the modified one. The sweep below keeps
// the composite body of links i .. n-1 in joint i's frame.

// A body or a wrench from link frame i to frame i-1. disp is in link i's own frame in the
// standard convention, so the origin moves first; in the modified convention it is in the
// previous frame, so the axes turn first.
template <class T, class S>
inline Inertia<T> to_previous_standard(const S& X, const Inertia<T>& body) {
    return rotated(X.rot, shifted<T>(body, -X.disp));
}

template <class T, class S>
inline Inertia<T> to_previous_modified(const S& X, const Inertia<T>& body) {
    return shifted<T>(rotated(X.rot, body), -X.disp);
}

template <class T, class S>
inline Wrench<T> to_previous_standard(const S& X, const Wrench<T>& w) {
    return {times(X.rot, w.f), times(X.rot, w.n + cross(X.disp, w.f))};
}

template <class T, class S>
inline Wrench<T> to_previous_modified(const S& X, const Wrench<T>& w) {
    const VecT<T> f = times(X.rot, w.f);
    return {f, times(X.rot, w.n) + cross(X.disp, f)};
}

// The wrench that gives the composite body a unit acceleration of the joint, at rest.
template <class T>
inline Wrench<T> unit_acceleration_wrench(const Inertia<T>& K, Joint joint) {
    using V = VecT<T>;
    switch (joint) {
        case Joint::kRevolute:  // z x h, I z
            return {V{-K.h.y, K.h.x, T(0.0)}, V{K.I.xz, K.I.yz, K.I.zz}};
        case Joint::kPrismatic:  // m z, h x z
            return {V{T(0.0), T(0.0), K.m}, V{K.h.y, -K.h.x, T(0.0)}};
        case Joint::kLocked:
            break;
    }
    return {V{T(0.0), T(0.0), T(0.0)}, V{T(0.0), T(0.0), T(0.0)}};
}

// The share of a wrench, in the joint's frame, that the joint carries.
template <class T>
inline T along_axis(const Wrench<T>& w, Joint joint) {
    switch (joint) {
        case Joint::kRevolute:
            return w.n.z;
        case Joint::kPrismatic:
            return w.f.z;
        case Joint::kLocked:
            break;
    }
    return T(0.0);
}

// Column i from the composite body of links i .. n-1 in joint i's frame: the diagonal with the
// motor inertia, then the wrench carried back to each earlier joint, and the row by symmetry.
// Element (r, c) goes to offset r + c * ld.
template <bool kModified, class T, class S, class Sink>
inline void mass_matrix_column(const Robot& robot, const S* state, const Inertia<T>& K, int32_t i,
                               const Sink& M, std::ptrdiff_t ld) {
    const Link* links = robot.links;
    const Link& link = links[i];
    const Joint joint = joint_of(link);
    Wrench<T> w = unit_acceleration_wrench(K, joint);
    M.put(i + i * ld, along_axis(w, joint) + (link.G * link.G) * link.Jm);
    for (int32_t j = i - 1; j >= 0; --j) {
        // From joint j+1's frame to joint j's: link j+1's transform (modified), link j's
        // (standard).
        w = kModified ? to_previous_modified(state[j + 1], w) : to_previous_standard(state[j], w);
        const T value = along_axis(w, joint_of(links[j]));
        M.put(j + i * ld, value);
        M.put(i + j * ld, value);
    }
}

// The composite bodies from the tip back to the base, a column of M at each joint.
template <bool kModified, class T, class S, class Sink>
inline void mass_matrix_sweep(const Robot& robot, const S* state, const Sink& M,
                              std::ptrdiff_t ld) {
    const int32_t n = robot.n_links;
    Inertia<T> K = spread<T>(Inertia<double>{0.0, Vect{0.0, 0.0, 0.0}, Sym3<double>{}});
    for (int32_t i = n - 1; i >= 0; --i) {
        const Inertia<T> own = spread<T>(link_inertia(robot.links[i]));
        if (kModified) {
            // Into a value of its own first: assigned back to K, the large record was copied.
            const Inertia<T> carried = i + 1 < n ? to_previous_modified(state[i + 1], K) : K;
            K = carried + own;
        } else {
            K = to_previous_standard(state[i], K + own);
        }
        mass_matrix_column<kModified>(robot, state, K, i, M, ld);
    }
}

/* The n x n mass matrix, element (r, c) at offset r + c * ld of the sink. */
template <class T, class S, class Sink>
inline void mass_matrix(const Robot& robot, const S* state, const Sink& M, std::ptrdiff_t ld) {
    if (robot.dh_type == 1) {
        mass_matrix_sweep<true, T>(robot, state, M, ld);
    } else {
        mass_matrix_sweep<false, T>(robot, state, M, ld);
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_MASS_MATRIX_H */
