/*
 * Forward dynamics of one sample or group of samples, qdd = M(q)^-1 (tau - h(q, qd)): the mass
 * matrix (mass_matrix.h), h from the Newton-Euler sweeps at zero acceleration (newton_euler.h)
 * and the LDL^T solve (ldlt.h), over the element type T.
 * Private to libVandra, internal linkage throughout (see vec3.h).
 */
#ifndef VANDRA_KERNELS_FORWARD_DYNAMICS_H
#define VANDRA_KERNELS_FORWARD_DYNAMICS_H

#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"
#include "kernels/ldlt.h"
#include "kernels/mass_matrix.h"
#include "kernels/newton_euler.h"
#include "kernels/sinks.h"
#include "vandra.h"

namespace vandra {
namespace {

/* The working values of the forward dynamics of one group: n x n lane values of M, n lane values
 * each of the right-hand side and the factorisation's rows, and, as doubles, the group's
 * velocities and the torques h packed with stride kWidth (n * kWidth each). */
template <class T>
struct ForwardScratch {
    T* M;
    T* rhs;
    T* inverse_d;
    T* row_d;
    double* qd;
    double* h;
};

/* qdd = M^-1 (tau - h) for the group whose frames are set: h = newton_euler(q, qd, 0, fext),
 * joint i of the group read at qd + i*stride and tau + i*stride, written at qdd + i*stride.
 * Returns what `check` made of the factorisation (0 when it went through); qdd is then written
 * for every lane, and the caller judges each lane by the pivots that `check` kept. The scalar
 * path returns at the failed joint and writes nothing. */
template <class T, class S, class Check>
inline int32_t forward_dynamics(const Robot& robot, S* state, const ForwardScratch<T>& w,
                                const double* qd, const double* tau, const double* fext,
                                std::ptrdiff_t stride, double* qdd, const Check& check) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const int32_t n = robot.n_links;
    mass_matrix<T>(robot, state, LocalSink<T>{w.M}, n);
    for (int32_t i = 0; i < n; ++i) {
        for (int lane = 0; lane < kWidth; ++lane) {
            w.qd[i * kWidth + lane] = qd[i * stride + lane];
        }
    }
    // h(q, qd) with the tip load: the velocity products, gravity and friction.
    newton_euler_sweeps<true, T>(robot, state, w.h, w.qd, nullptr, fext, kWidth);
    for (int32_t i = 0; i < n; ++i) {
        w.rhs[i] = Lanes<T>::load(tau + i * stride) - Lanes<T>::load(w.h + i * kWidth);
    }
    const int32_t stopped = factor_ldlt<T>(w.M, n, w.inverse_d, w.row_d, check);
    if (stopped != 0) {
        return stopped;
    }
    solve_ldlt<T>(w.M, w.inverse_d, n, w.rhs);
    for (int32_t i = 0; i < n; ++i) {
        Lanes<T>::store(qdd + i * stride, w.rhs[i]);
    }
    return 0;
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_FORWARD_DYNAMICS_H */
