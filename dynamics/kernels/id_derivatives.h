/*
 * The partial derivatives of the inverse dynamics with respect to the joint positions and
 * velocities, analytically, written once over the element type T (double, or a lane type).
 *
 * The recursion runs in the base frame, where moving joint j carries links j .. n-1 rigidly with
 * its twist S_j. One outward sweep gives for each link k its twist S_k, the spatial velocity and
 * acceleration v_k, a_k (a_{-1} = (0, g), the base's acceleration), the rates of its twist as the
 * predecessor moves, Psi'_k = v_{k-1} x S_k and Psi''_k = a_{k-1} x S_k + v_{k-1} x Psi'_k, and
 * its body's inertia I_k in the base frame with its rate B_k (the inertia's change as the body
 * moves with v_k), momentum I_k v_k and inertial force f_k = I_k a_k + v_k x* I_k v_k. One inward
 * sweep sums over links k .. n-1 the inertias Ic_k, rates Bc_k, momenta hc_k and forces F_k, so
 * that with C_k w = w x* hc_k + Bc_k w (what the sum of the forces gains per change w of a
 * velocity that every body sees)
 *     A_j = Ic_j Psi''_j + C_j Psi'_j + S_j x* F_j       D_j = C_j S_j + 2 Ic_j Psi'_j
 *     P_i = Ic_i S_i                                     Q_i = C_i^T S_i = Bc_i S_i - S_i x* hc_i
 * and then, for joint i and joint j,
 *     dtau_i/dq_j  = S_i . A_j                  (i <= j)     P_i . Psi''_j + Q_i . Psi'_j     (i >
 * j) dtau_i/dqd_j = S_i . D_j                  (i <= j)     Q_i . S_j + 2 P_i . Psi'_j      (i > j)
 * plus the viscous friction G^2 Bm on the diagonal of dtau/dqd. The Coulomb friction of a drive
 * is constant on either side of zero velocity: its derivative is taken as zero everywhere, at
 * zero velocity too, where the torque jumps and has none. The motor inertia acts on qdd alone.
 * A locked joint (neither revolute nor prismatic) has no twist: its row and column hold only the
 * viscous term, as its torque holds only the drive terms.
 *
 * The frames (rot, disp) of link k are read from state[k]: a Link on the scalar path, a LinkState
 * of lanes otherwise. Nothing is allocated: the per-joint terms live in the caller's block.
 * Private to libVandra, internal linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_KERNELS_ID_DERIVATIVES_H
#define VANDRA_KERNELS_ID_DERIVATIVES_H

#include <cstddef>
#include <cstdint>

#include "kernels/lanes.h"
#include "kernels/link_state.h"
#include "kernels/poses.h"
#include "kernels/rigid_body.h"
#include "kernels/sinks.h"
#include "kernels/spatial.h"
#include "kernels/vec3.h"
#include "vandra.h"

namespace vandra {
namespace {

/* What the sweeps of one joint leave for the pairs of joints; 103 values and two constants. */
template <class T>
struct JointTerms {
    Spatial<T> S;       // twist per unit joint rate, base frame
    Spatial<T> psi_d;   // v_{k-1} x S_k
    Spatial<T> psi_dd;  // a_{k-1} x S_k + v_{k-1} x psi_d
    Inertia<T> body;    // the link's inertia about the base origin, base frame
    Inertia<T> rate;    // its rate of change (no mass)
    Spatial<T> momentum;
    Spatial<T> force;  // inertial force, gravity included through a_{-1}
    // The sums over the links from this joint on: inertia, force, C_k Psi'_k; the joint's torque
    // from them, S_k . F_k (no drive); the spatial acceleration its joint rates give the link.
    Inertia<T> composite;
    Spatial<T> F;
    Spatial<T> C_psi;
    T torque;
    Spatial<T> sigma;
    Spatial<T> A, D, P, Q;
    double viscous;  // G^2 Bm of the joint's drive
    bool locked;
};

/* The outward sweep: every link's twist, its rates and its body's terms in the base frame. */
template <class T, class S>
inline void derivative_outward(const Robot& robot, const S* state, JointTerms<T>* terms,
                               const T* qd, const T* qdd) {
    const bool modified = robot.dh_type == 1;
    const Vect& g = *robot.gravity;
    Spatial<T> v = zero_spatial<T>();
    Spatial<T> a = {spread<T>(Vect{0.0, 0.0, 0.0}), spread<T>(g)};
    PoseChain<T> chain;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        const Link& link = robot.links[k];
        JointTerms<T>& J = terms[k];
        J.viscous = (link.G * link.G) * link.Bm;
        J.locked = joint_of(link) == Joint::kLocked;
        chain.advance(state[k], modified);
        // The joint's axis is z of the link's own frame (modified) or of its predecessor's.
        const Pose<T>& axis_frame = modified ? chain.pose() : chain.previous();
        const VecT<T> z{axis_frame.R[6], axis_frame.R[7], axis_frame.R[8]};
        J.S = joint_twist<T>(joint_of(link), z, axis_frame.p);
        J.psi_d = cross_motion(v, J.S);
        J.psi_dd = cross_motion(a, J.S) + cross_motion(v, J.psi_d);
        v = v + scaled(qd[k], J.S);
        a = (a + scaled(qdd[k], J.S)) + scaled(qd[k], J.psi_d);

        const Pose<T>& pose = chain.pose();
        const Inertia<T> own = spread<T>(link_inertia(link));
        J.body = shifted<T>(rotated(pose.R, own), -pose.p);
        J.rate = inertia_rate(J.body, v);
        J.momentum = apply(J.body, v);
        J.force = apply(J.body, a) + cross_force(v, J.momentum);
    }
}

/* The inward sweep: the sums over the links from each joint on, and the joint's vectors. */
template <class T>
inline void derivative_inward(int32_t n, JointTerms<T>* terms) {
    Inertia<T> Ic = spread<T>(Inertia<double>{0.0, Vect{0.0, 0.0, 0.0}, Sym3<double>{}});
    Inertia<T> Bc = Ic;
    Spatial<T> hc = zero_spatial<T>();
    Spatial<T> F = zero_spatial<T>();
    for (int32_t k = n - 1; k >= 0; --k) {
        JointTerms<T>& J = terms[k];
        Ic = Ic + J.body;
        Bc = Bc + J.rate;
        hc = hc + J.momentum;
        F = F + J.force;
        J.composite = Ic;
        J.F = F;
        J.C_psi = cross_force(J.psi_d, hc) + apply_rate(Bc, J.psi_d);
        J.torque = dot(J.S, F);
        const Spatial<T> Bc_S = apply_rate(Bc, J.S);
        const Spatial<T> S_hc = cross_force(J.S, hc);
        const Spatial<T> Ic_psi = apply(Ic, J.psi_d);
        J.A = (apply(Ic, J.psi_dd) + J.C_psi) + cross_force(J.S, F);
        J.D = (S_hc + Bc_S) + (Ic_psi + Ic_psi);
        J.P = apply(Ic, J.S);
        J.Q = Bc_S - S_hc;
    }
}

/* After sweeps at zero joint accelerations, the terms at accelerations qdd (n lane values): the
 * links' spatial accelerations gain sigma_k = sum of S_j qdd_j over j <= k, so Psi''_k gains
 * sigma_{k-1} x S_k, the inertial force of link k gains I_k sigma_k and A_k follows; the other
 * terms do not depend on the accelerations. */
template <class T>
inline void accelerate(int32_t n, JointTerms<T>* terms, const T* qdd) {
    Spatial<T> sigma = zero_spatial<T>();
    for (int32_t k = 0; k < n; ++k) {
        JointTerms<T>& J = terms[k];
        J.psi_dd = J.psi_dd + cross_motion(sigma, J.S);
        sigma = sigma + scaled(qdd[k], J.S);
        J.sigma = sigma;
    }
    Spatial<T> gained = zero_spatial<T>();
    for (int32_t k = n - 1; k >= 0; --k) {
        JointTerms<T>& J = terms[k];
        gained = gained + apply(J.body, J.sigma);
        J.A = (apply(J.composite, J.psi_dd) + J.C_psi) + cross_force(J.S, J.F + gained);
    }
}

/* Both sweeps for one group of samples whose frames are set; qd and qdd: n lane values each. */
template <class T, class S>
inline void id_derivative_sweeps(const Robot& robot, const S* state, JointTerms<T>* terms,
                                 const T* qd, const T* qdd) {
    derivative_outward<T>(robot, state, terms, qd, qdd);
    derivative_inward<T>(robot.n_links, terms);
}

/* Whether joint i or joint j is locked: the pair's elements are then zero (but for the viscous
 * term), whatever the other joints' values, infinite ones included. */
template <class T>
inline bool locked_pair(const JointTerms<T>* terms, int32_t i, int32_t j) {
    return terms[i].locked || terms[j].locked;
}

/* dtau_i/dq_j once the sweeps have run. */
template <class T>
inline T dtau_dq(const JointTerms<T>* terms, int32_t i, int32_t j) {
    if (locked_pair(terms, i, j)) {
        return T(0.0);
    }
    if (i <= j) {
        return dot(terms[i].S, terms[j].A);
    }
    return dot(terms[j].psi_dd, terms[i].P) + dot(terms[j].psi_d, terms[i].Q);
}

/* dtau_i/dqd_j once the sweeps have run, the viscous friction of joint i's drive included. */
template <class T>
inline T dtau_dqd(const JointTerms<T>* terms, int32_t i, int32_t j) {
    if (locked_pair(terms, i, j)) {
        return T(i == j ? terms[i].viscous : 0.0);
    }
    if (i < j) {
        return dot(terms[i].S, terms[j].D);
    }
    if (i > j) {
        const T P_psi = dot(terms[j].psi_d, terms[i].P);
        return dot(terms[j].S, terms[i].Q) + (P_psi + P_psi);
    }
    return dot(terms[i].S, terms[i].D) + T(terms[i].viscous);
}

/* Both matrices of one group into their sinks (either may be absent, a null pointer), element
 * (i, j) at offset i + j * ld. */
template <class T, class Sink>
inline void write_id_derivatives(const Robot& robot, const JointTerms<T>* terms, const Sink* dq,
                                 const Sink* dqd, std::ptrdiff_t ld) {
    const int32_t n = robot.n_links;
    if (dq != nullptr) {
        put_matrix<T>(*dq, n, ld, [terms](int32_t i, int32_t j) { return dtau_dq(terms, i, j); });
    }
    if (dqd != nullptr) {
        put_matrix<T>(*dqd, n, ld, [terms](int32_t i, int32_t j) { return dtau_dqd(terms, i, j); });
    }
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_KERNELS_ID_DERIVATIVES_H */
