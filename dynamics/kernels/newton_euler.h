/*
 * The recursive Newton-Euler sweeps, written once over the element type T: double for
 * newton_euler, a lane type (lanes.h) to evaluate several samples at once, each lane doing the
 * scalar operations in the scalar order. An outward sweep of velocities and accelerations from
 * the base, an inward sweep of forces and moments from the tip, then each joint's force or
 * torque, with or without the drive terms.
 *
 * The constant description of link i is read from robot.links[i]; its frame (rot, disp) and the
 * state the sweeps write (ang_vel ... moment) live in state[i], which is that same Link record
 * for the scalar path and a LinkState of lanes otherwise (link_state.h). Nothing is allocated.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_NEWTON_EULER_H
#define VANDRA_KERNELS_NEWTON_EULER_H

#include <cstddef>
#include <cstdint>

#include "kernels/drives.h"
#include "kernels/lanes.h"
#include "kernels/link_state.h"
#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

// Motion of a link's predecessor: the previous link, or for link 0 the base at rest.
template <class T>
struct Motion {
    VecT<T> w;   // angular velocity
    VecT<T> wd;  // angular acceleration
    VecT<T> vd;  // linear acceleration of the origin
};

// Standard convention: joint i moves about z of the previous frame, R_i^T z in this one.
template <class T, class S>
inline void outward_standard(S& X, const Motion<T>& prev, Joint joint, T qd, T qdd) {
    const T* R = X.rot;
    const VecT<T>& p = X.disp;
    const VecT<T> qd_z{T(0.0), T(0.0), qd};
    const VecT<T> qdd_z{T(0.0), T(0.0), qdd};
    VecT<T>& w = X.ang_vel;
    VecT<T>& wd = X.ang_acc;
    if (joint == Joint::kRevolute) {
        w = trans_times(R, prev.w + qd_z);
        wd = trans_times(R, (prev.wd + qdd_z) + cross(prev.w, qd_z));
        X.lin_acc = (cross(wd, p) + cross(w, cross(w, p))) + trans_times(R, prev.vd);
    } else {
        w = trans_times(R, prev.w);
        wd = trans_times(R, prev.wd);
        X.lin_acc = ((trans_times(R, qdd_z + prev.vd) + cross(wd, p)) +
                     2.0 * cross(w, trans_times(R, qd_z))) +
                    cross(w, cross(w, p));
    }
}

// Modified convention: joint i moves about z of this link's own frame.
template <class T, class S>
inline void outward_modified(S& X, const Motion<T>& prev, Joint joint, T qd, T qdd) {
    const T* R = X.rot;
    const VecT<T>& p = X.disp;
    const VecT<T> qd_z{T(0.0), T(0.0), qd};
    const VecT<T> qdd_z{T(0.0), T(0.0), qdd};
    const VecT<T> w_in = trans_times(R, prev.w);  // the predecessor's rotation, in this frame
    const VecT<T> origin_acc =
        trans_times(R, (cross(prev.wd, p) + cross(prev.w, cross(prev.w, p))) + prev.vd);
    if (joint == Joint::kRevolute) {
        X.ang_vel = w_in + qd_z;
        X.ang_acc = (cross(w_in, qd_z) + trans_times(R, prev.wd)) + qdd_z;
        X.lin_acc = origin_acc;
    } else {
        X.ang_vel = w_in;
        X.ang_acc = trans_times(R, prev.wd);
        X.lin_acc = (origin_acc + 2.0 * cross(w_in, qd_z)) + qdd_z;
    }
}

template <class S>
inline void set_com_acc(const Link& L, S& X) {
    const Vect& s = *L.r;
    const auto& w = X.ang_vel;
    X.com_acc = (cross(X.ang_acc, s) + cross(w, cross(w, s))) + X.lin_acc;
}

// The load on the last link's successor, or no load.
template <class T>
struct Load {
    VecT<T> f;
    VecT<T> n;
};

// next is the state of link i+1, or null for the last link, which carries the external load
// instead.
template <class T, class S>
inline void inward_standard(const Link& L, S& X, const S* next, const Load<T>& tip) {
    const VecT<T>& p = X.disp;
    const Vect& s = *L.r;
    const VecT<T> F = L.m * X.com_acc;
    const VecT<T> N = times(L.I, X.ang_acc) + cross(X.ang_vel, times(L.I, X.ang_vel));
    if (next) {
        const T* Rn = next->rot;
        X.force = F + times(Rn, next->force);
        const VecT<T> carried = times(Rn, cross(trans_times(Rn, p), next->force) + next->moment);
        X.moment = (cross(p + s, F) + carried) + N;
    } else {
        X.force = F + tip.f;
        X.moment = ((cross(p + s, F) + cross(p, tip.f)) + tip.n) + N;
    }
}

template <class T, class S>
inline void inward_modified(const Link& L, S& X, const S* next, const Load<T>& tip) {
    const Vect& s = *L.r;
    const VecT<T> F = L.m * X.com_acc;
    const VecT<T> N = times(L.I, X.ang_acc) + cross(X.ang_vel, times(L.I, X.ang_vel));
    if (next) {
        const T* Rn = next->rot;
        const VecT<T> f_next = times(Rn, next->force);
        X.force = f_next + F;
        X.moment = ((times(Rn, next->moment) + cross(next->disp, f_next)) + cross(s, F)) + N;
    } else {
        X.force = tip.f + F;
        X.moment = (tip.n + cross(s, F)) + N;
    }
}

// The joint's share of the link's moment (revolute) or force (prismatic); with kDrives, then
// motor inertia, viscous and Coulomb friction reflected through the gear ratio.
template <bool kDrives, class T, class S>
inline T joint_force(const Link& L, const S& X, bool modified, Joint joint, T qd, T qdd) {
    const Vect z{0.0, 0.0, 1.0};
    const VecT<T> u = modified ? spread<T>(z) : trans_times(X.rot, z);
    T t = T(0.0);
    if (joint == Joint::kRevolute) {
        t = dot(X.moment, u);
    } else if (joint == Joint::kPrismatic) {
        t = dot(X.force, u);
    }
    if (kDrives) {
        const double G = L.G;
        t = qdd * ((G * G) * L.Jm) + t;
        t = viscous_friction(L, qd) + t;
        t = coulomb_friction(L, qd) + t;
    }
    return t;
}

/* Joint forces of one group of samples: joint i reads the lanes at qd + i*stride and
 * qdd + i*stride and writes those at tau + i*stride; a null qd or qdd stands for zero velocities
 * or accelerations (the same doubles as a row of +0). fext is null or six doubles, the same load
 * for every lane. dh_type 1 selects the modified equations, any other value the standard ones.
 * With n_links <= 0 nothing is read or written. A call of its own: inlined into the scalar rows
 * it runs about a fifth slower, and the lanes gain nothing from inlining it. */
template <bool kDrives, class T, class S>
__attribute__((noinline)) void newton_euler_sweeps(const Robot& robot, S* state, double* tau,
                                                   const double* qd, const double* qdd,
                                                   const double* fext, std::ptrdiff_t stride) {
    const int32_t n = robot.n_links;
    if (n <= 0) {
        return;
    }
    const bool modified = robot.dh_type == 1;
    const Link* links = robot.links;
    auto at = [stride](int32_t i) { return static_cast<std::ptrdiff_t>(i) * stride; };
    auto load = [](const double* row, std::ptrdiff_t offset) {
        return row != nullptr ? Lanes<T>::load(row + offset) : T(0.0);
    };

    Load<T> tip{spread<T>(Vect{0.0, 0.0, 0.0}), spread<T>(Vect{0.0, 0.0, 0.0})};
    if (fext) {
        tip = Load<T>{spread<T>(Vect{fext[0], fext[1], fext[2]}),
                      spread<T>(Vect{fext[3], fext[4], fext[5]})};
    }

    const VecT<T> at_rest = spread<T>(Vect{0.0, 0.0, 0.0});
    Motion<T> prev{at_rest, at_rest, spread<T>(*robot.gravity)};
    for (int32_t i = 0; i < n; ++i) {
        const Link& L = links[i];
        S& X = state[i];
        const Joint joint = joint_of(L);
        // A locked joint neither moves nor accelerates.
        const T qd_i = joint == Joint::kLocked ? T(0.0) : load(qd, at(i));
        const T qdd_i = joint == Joint::kLocked ? T(0.0) : load(qdd, at(i));
        if (modified) {
            outward_modified(X, prev, joint, qd_i, qdd_i);
        } else {
            outward_standard(X, prev, joint, qd_i, qdd_i);
        }
        set_com_acc(L, X);
        prev = Motion<T>{X.ang_vel, X.ang_acc, X.lin_acc};
    }

    for (int32_t i = n - 1; i >= 0; --i) {
        const S* next = i + 1 < n ? &state[i + 1] : nullptr;
        if (modified) {
            inward_modified(links[i], state[i], next, tip);
        } else {
            inward_standard(links[i], state[i], next, tip);
        }
    }

    for (int32_t i = 0; i < n; ++i) {
        const Link& L = links[i];
        const T t = joint_force<kDrives>(L, state[i], modified, joint_of(L), load(qd, at(i)),
                                         load(qdd, at(i)));
        Lanes<T>::store(tau + at(i), t);
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_NEWTON_EULER_H */
