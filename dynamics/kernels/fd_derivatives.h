/*
 * The partial derivatives of the forward dynamics, written once over the element type T. With
 * qdd = M^-1 (tau - h(q, qd)) the accelerations of the forward dynamics and the inverse dynamics
 * tau = ID(q, qd, qdd) holding along them,
 *     dqdd/dq = -M^-1 dID/dq,    dqdd/dqd = -M^-1 dID/dqd,    dqdd/dtau = M^-1,
 * the inverse dynamics' derivatives taken at (q, qd, qdd) (id_derivatives.h). M is the mass
 * matrix and its LDL^T factor those of the forward dynamics (mass_matrix.h, ldlt.h), so that a
 * sample fails exactly where vandra_forward_dynamics fails; the bias torques h come from the
 * derivatives' own sweeps at zero accelerations (S_k . F_k and the drives' friction, newton_euler's
 * up to rounding), which then take the accelerations in one more pass instead of sweeping again.
 * Private to libVandra, internal linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_KERNELS_FD_DERIVATIVES_H
#define VANDRA_KERNELS_FD_DERIVATIVES_H

#include <cstddef>
#include <cstdint>

#include "kernels/drives.h"
#include "kernels/id_derivatives.h"
#include "kernels/lanes.h"
#include "kernels/ldlt.h"
#include "kernels/link_state.h"
#include "kernels/mass_matrix.h"
#include "kernels/sinks.h"
#include "vandra.h"

namespace vandra {
namespace {

/* The working values of one group, n lane values each but for M and the columns (n x n each) and
 * the joints' terms: M, its factor's inverse pivots and rows, the columns being solved, the
 * velocities, torques and accelerations. */
template <class T>
struct FdScratch {
    T* M;
    T* inverse_d;
    T* row_d;
    JointTerms<T>* terms;
    T* columns;
    T* qd;
    T* tau;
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

/* X = (L D L^T)^-1 X for the n columns of X (n x n, column-major) and the factor of
 * factor_ldlt: each column with the operations of solve_ldlt in its order, the columns side by
 * side so that their sums run at once rather than one after the other. */
template <class T>
inline void solve_ldlt_columns(const T* A, const T* inverse_d, int32_t n, T* X) {
    auto a = [A, n](int32_t r, int32_t c) { return A[r + static_cast<std::ptrdiff_t>(c) * n]; };
    auto x = [X, n](int32_t r, int32_t c) -> T& {
        return X[r + static_cast<std::ptrdiff_t>(c) * n];
    };
    for (int32_t i = 0; i < n; ++i) {
        for (int32_t k = 0; k < i; ++k) {
            const T l = a(i, k);
            for (int32_t c = 0; c < n; ++c) {
                x(i, c) = x(i, c) - l * x(k, c);
            }
        }
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        for (int32_t c = 0; c < n; ++c) {
            x(i, c) = x(i, c) * inverse_d[i];
        }
        for (int32_t k = i + 1; k < n; ++k) {
            const T l = a(k, i);
            for (int32_t c = 0; c < n; ++c) {
                x(i, c) = x(i, c) - l * x(k, c);
            }
        }
    }
}

/* -M^-1 times a derivative of the inverse dynamics, or M^-1, into its sink, element (i, j) at
 * i + j * ld. */
enum class FdColumn { kPosition, kVelocity, kInverse };

template <FdColumn kKind, class T, class Sink>
inline void write_solved(int32_t n, const FdScratch<T>& w, const Sink* sink, std::ptrdiff_t ld) {
    if (sink == nullptr) {
        return;
    }
    for (int32_t j = 0; j < n; ++j) {
        T* column = w.columns + static_cast<std::ptrdiff_t>(j) * n;
        for (int32_t i = 0; i < n; ++i) {
            if (kKind == FdColumn::kPosition) {
                column[i] = -dtau_dq(w.terms, i, j);
            } else if (kKind == FdColumn::kVelocity) {
                column[i] = -dtau_dqd(w.terms, i, j);
            } else {
                column[i] = T(i == j ? 1.0 : 0.0);
            }
        }
    }
    solve_ldlt_columns<T>(w.M, w.inverse_d, n, w.columns);
    const T* columns = w.columns;
    put_matrix<T>(*sink, n, ld, [columns, n](int32_t i, int32_t j) {
        return columns[i + static_cast<std::ptrdiff_t>(j) * n];
    });
}

/* The derivatives of one group whose frames are set: joint i's velocity and torque read at
 * qd + i*stride and tau + i*stride. Returns what `check` made of the factorisation of M (0 when it
 * went through); the scalar path then writes nothing, the lanes write every lane and the caller
 * judges each by the pivots that `check` kept. Overwrites the links' dynamic state. */
template <class T, class S, class Sink, class Check>
inline int32_t fd_derivatives(const Robot& robot, S* state, const FdScratch<T>& w, const double* qd,
                              const double* tau, std::ptrdiff_t stride, const FdOutputs<Sink>& out,
                              const Check& check) {
    const int32_t n = robot.n_links;
    for (int32_t i = 0; i < n; ++i) {
        w.qd[i] = Lanes<T>::load(qd + i * stride);
        w.tau[i] = Lanes<T>::load(tau + i * stride);
        w.qdd[i] = T(0.0);
    }
    mass_matrix<T>(robot, state, LocalSink<T>{w.M}, n);
    id_derivative_sweeps<T>(robot, state, w.terms, w.qd, w.qdd);
    for (int32_t i = 0; i < n; ++i) {
        const Link& link = robot.links[i];
        const T h =
            (w.terms[i].torque + viscous_friction(link, w.qd[i])) + coulomb_friction(link, w.qd[i]);
        w.qdd[i] = w.tau[i] - h;
    }
    const int32_t stopped = factor_ldlt<T>(w.M, n, w.inverse_d, w.row_d, check);
    if (stopped != 0) {
        return stopped;
    }
    solve_ldlt<T>(w.M, w.inverse_d, n, w.qdd);
    accelerate<T>(n, w.terms, w.qdd);
    write_solved<FdColumn::kPosition>(n, w, out.dq, out.ld);
    write_solved<FdColumn::kVelocity>(n, w, out.dqd, out.ld);
    write_solved<FdColumn::kInverse>(n, w, out.minv, out.ld);
    return 0;
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_FD_DERIVATIVES_H */
