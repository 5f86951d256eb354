/*
 * The partial derivatives of the forward dynamics, written once over the element type T. With
 * qdd = M^-1 (tau - h(q, qd)) the accelerations of the forward dynamics and the inverse dynamics
 * tau = ID(q, qd, qdd) holding along them,
 *     dqdd/dq = -M^-1 dID/dq,    dqdd/dqd = -M^-1 dID/dqd,    dqdd/dtau = M^-1,
 * the inverse dynamics' derivatives taken at (q, qd, qdd) (id_derivatives.h) and each column
 * solved with the LDL^T factor of M that the forward dynamics made (forward_dynamics.h), so that
 * the accelerations are vandra_forward_dynamics' to the bit. Private to libVandra, internal linkage
 * throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_KERNELS_FD_DERIVATIVES_H
#define VANDRA_KERNELS_FD_DERIVATIVES_H

#include <cstddef>
#include <cstdint>

#include "kernels/forward_dynamics.h"
#include "kernels/id_derivatives.h"
#include "kernels/lanes.h"
#include "kernels/ldlt.h"
#include "vandra.h"

namespace vandra {
namespace {

/* The working values of one group: the forward dynamics' (M, its factor, the right-hand side),
 * the joints' terms, a column of n lane values, the group's velocities and torques packed with
 * stride kWidth (as doubles), its accelerations likewise, and the velocities and accelerations as
 * lane values. */
template <class T>
struct FdScratch {
    ForwardScratch<T> forward;
    JointTerms<T>* terms;
    T* column;
    double* qd_packed;
    double* tau_packed;
    double* qdd_packed;
    T* qd;
    T* qdd;
};

/* The outputs of one group; each may be absent (null). Element (i, j) at offset i + j * ld. */
template <class Sink>
struct FdOutputs {
    const Sink* dq;
    const Sink* dqd;
    const Sink* minv;
    std::ptrdiff_t ld;
};

/* -M^-1 times column j of a derivative of the inverse dynamics, or column j of M^-1. */
enum class FdColumn { kPosition, kVelocity, kInverse };

template <class T>
inline void solved_column(const Robot& robot, const FdScratch<T>& w, FdColumn kind, int32_t j) {
    const int32_t n = robot.n_links;
    for (int32_t i = 0; i < n; ++i) {
        switch (kind) {
            case FdColumn::kPosition:
                w.column[i] = -dtau_dq(robot, w.terms, i, j);
                break;
            case FdColumn::kVelocity:
                w.column[i] = -dtau_dqd(robot, w.terms, i, j);
                break;
            case FdColumn::kInverse:
                w.column[i] = T(i == j ? 1.0 : 0.0);
                break;
        }
    }
    solve_ldlt<T>(w.forward.M, w.forward.inverse_d, n, w.column);
}

/* The derivatives of one group whose frames are set: joint i's velocity and torque read at
 * qd + i*stride and tau + i*stride. Returns what `check` made of the factorisation of M (0 when it
 * went through); the scalar path then writes nothing, the lanes write every lane and the caller
 * judges each by the pivots that `check` kept. Overwrites the links' dynamic state. */
template <class T, class S, class Sink, class Check>
inline int32_t fd_derivatives(const Robot& robot, S* state, const FdScratch<T>& w, const double* qd,
                              const double* tau, std::ptrdiff_t stride, const FdOutputs<Sink>& out,
                              const Check& check) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const int32_t n = robot.n_links;
    for (int32_t i = 0; i < n; ++i) {
        for (int lane = 0; lane < kWidth; ++lane) {
            w.qd_packed[i * kWidth + lane] = qd[i * stride + lane];
            w.tau_packed[i * kWidth + lane] = tau[i * stride + lane];
        }
    }
    const int32_t stopped = forward_dynamics<T>(robot, state, w.forward, w.qd_packed, w.tau_packed,
                                                nullptr, kWidth, w.qdd_packed, check);
    if (stopped != 0) {
        return stopped;
    }
    for (int32_t i = 0; i < n; ++i) {
        w.qd[i] = Lanes<T>::load(w.qd_packed + i * kWidth);
        w.qdd[i] = Lanes<T>::load(w.qdd_packed + i * kWidth);
    }
    id_derivative_sweeps<T>(robot, state, w.terms, w.qd, w.qdd);
    const FdColumn kinds[] = {FdColumn::kPosition, FdColumn::kVelocity, FdColumn::kInverse};
    const Sink* sinks[] = {out.dq, out.dqd, out.minv};
    for (int m = 0; m < 3; ++m) {
        if (sinks[m] == nullptr) {
            continue;
        }
        for (int32_t j = 0; j < n; ++j) {
            solved_column<T>(robot, w, kinds[m], j);
            for (int32_t i = 0; i < n; ++i) {
                sinks[m]->put(i + j * out.ld, w.column[i]);
            }
        }
    }
    return 0;
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_FD_DERIVATIVES_H */
