/*
 * libVandra: the partial derivatives of the inverse and the forward dynamics of a serial-link
 * robot, the joint-torque regressor that writes the inverse dynamics as a linear function of the
 * dynamic parameters, the parameter vector of a robot and its inverse, and the base parameters.
 *
 * The calling protocol is that of vandra_dynamics.h: set every link's frame for the sample
 * (vandra_set_frames), then call a per-sample function; joint k of a sample is read at
 * x[k * stride]. Matrices are column-major with a leading dimension ld: element (i, j) at
 * A[i + j * ld], the elements between the columns untouched. An output given as a null pointer is
 * neither computed nor written. Like the functions of vandra_dynamics.h these read each link's rot
 * and disp, take any dh_type other than 1 as standard and a joint type other than 0 and 1 as a
 * locked joint (no motion of its own, only the drive terms act on it); those that evaluate the
 * forward dynamics or the Newton-Euler sweeps overwrite the links' dynamic state.
 *
 * The derivatives (with M the mass matrix of vandra_mass_matrix, motor inertia included):
 *     d tau / d q, d tau / d qd      of newton_euler(q, qd, qdd), with its drives and friction,
 *     d qdd / d q, d qdd / d qd      of vandra_forward_dynamics(q, qd, tau), and M^-1 = d qdd / d
 * tau; d tau / d qdd is M itself. The inverse dynamics' derivatives are analytical: one outward and
 * one inward sweep in the base frame and a product per pair of joints (dynamics/kernels/
 * id_derivatives.h); the forward dynamics' are -M^-1 times them at the accelerations of the
 * forward dynamics, solved with its LDL^T factor. Viscous friction adds G^2 Bm to the diagonal of
 * d tau / d qd. Coulomb friction is constant on either side of zero velocity: its derivative is
 * taken as zero everywhere, at qd = 0 as well, where the torque jumps by (Tc[0] - Tc[1]) |G| and
 * has no derivative (differences across zero see the jump, not a slope). No tip load enters.
 *
 * The regressor: Y(q, qd, qdd) p = newton_euler(q, qd, qdd) up to rounding, for the parameter
 * vector p = vandra_parameters(robot), VANDRA_PARAMETERS_PER_LINK per link, link k's at
 * p[14 k .. 14 k + 13]:
 *     m, m rx, m ry, m rz, Ixx, Iyy, Izz, Ixy, Ixz, Iyz, Jm, Bm, Tc[0], Tc[1]
 * the mass, its first moment about the link frame's origin (r the centre of mass), the elements
 * of the inertia tensor about the link frame's origin in the link frame (the symmetric part of
 * the link's I about its centre of mass, moved by the parallel-axis rule; Ixy is the element
 * (1, 2), not a product of inertia with a sign), then the drive on the motor side as the link
 * record holds it: motor inertia, viscous friction, Coulomb friction at positive and at negative
 * velocity. The gear ratio is no parameter: it enters the drive columns of joint k's row, which
 * are qdd_k G^2, qd_k G^2, |G| where qd_k > 0 (else 0) and |G| where qd_k < 0 (else 0).
 *
 * No function keeps state or reports through the console; each may run on any thread for its own
 * robot. Work areas come from the caller and must be aligned for a double (as malloc returns
 * them); their contents are scratch.
 */
#ifndef VANDRA_DERIVATIVES_H
#define VANDRA_DERIVATIVES_H

#include <stddef.h>
#include <stdint.h>

#include "vandra.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Parameters per link in the regressor's columns and the parameter vector. */
#define VANDRA_PARAMETERS_PER_LINK 14

/* Bytes of the work area of every function and batch below but vandra_base_parameters, for a
 * robot of n_links links (0 for n_links <= 0). */
VANDRA_API size_t vandra_derivatives_workspace_size(int32_t n_links);

/* ---- One sample -------------------------------------------------------------------------- */

/* d tau / d q and d tau / d qd, n x n each (n = n_links), at velocity qd and acceleration qdd.
 * Reads the frames only. */
VANDRA_API void vandra_id_derivatives(const Robot* robot, const double* qd, const double* qdd,
                                      int32_t stride, double* dtau_dq, double* dtau_dqd, int32_t ld,
                                      void* work);

/* d qdd / d q, d qdd / d qd and M^-1, n x n each, at velocity qd and torques tau (the robot's
 * gravity, no tip load). Returns 0, or, like vandra_forward_dynamics, k + 1 for the first joint k
 * at which M is not numerically positive definite, writing nothing then. */
VANDRA_API int32_t vandra_fd_derivatives(Robot* robot, const double* qd, const double* tau,
                                         int32_t stride, double* dqdd_dq, double* dqdd_dqd,
                                         double* minv, int32_t ld, void* work);

/* The n x (14 n) regressor Y at velocity qd and acceleration qdd, every element written. */
VANDRA_API void vandra_regressor(Robot* robot, const double* qd, const double* qdd, int32_t stride,
                                 double* Y, int32_t ld, void* work);

/* ---- Many samples ------------------------------------------------------------------------ */

/* As in vandra_dynamics.h: each sample gives, to the bit, what vandra_set_frames and the
 * per-sample function give; q, qd, qdd and tau are column-major samples x n matrices. The
 * derivatives of sample j are the n x n matrices side by side at out[j * n * n ...] (element
 * (r, c) at r + c * n), an n x (n * samples) matrix each; the regressor is one
 * (n * samples) x (14 n) column-major matrix whose rows j n .. j n + n - 1 are sample j's. work:
 * vandra_derivatives_workspace_size(n) bytes (several samples at once in vector registers keep
 * their working values on the stack). With samples <= 0 or n <= 0 nothing is read or written. */
VANDRA_API void vandra_id_derivatives_batch(Robot* robot, const double* q, const double* qd,
                                            const double* qdd, int32_t samples, double* dtau_dq,
                                            double* dtau_dqd, void* work);

/* Returns 0 when every sample has its derivatives; otherwise s + 1 for the first sample s whose
 * mass matrix is not numerically positive definite, and, when joint is not null, writes there the
 * joint that vandra_fd_derivatives reports (counted from 1); the results from sample s on are then
 * unspecified. */
VANDRA_API int32_t vandra_fd_derivatives_batch(Robot* robot, const double* q, const double* qd,
                                               const double* tau, int32_t samples, double* dqdd_dq,
                                               double* dqdd_dqd, double* minv, void* work,
                                               int32_t* joint);

VANDRA_API void vandra_regressor_batch(Robot* robot, const double* q, const double* qd,
                                       const double* qdd, int32_t samples, double* Y, void* work);

/* ---- Parameters -------------------------------------------------------------------------- */

/* The robot's parameter vector, 14 n values in the regressor's order. Each first moment h is m r
 * component by component, each element of the inertia about the origin the element of the
 * symmetric part of I plus one term of the parameters m and h alone ((hy^2 + hz^2) / m for Ixx,
 * -(hx hy) / m for Ixy, ...; none without mass), so that vandra_set_parameters can find values
 * that give it back. */
VANDRA_API void vandra_parameters(const Robot* robot, double* p);

/* Writes a parameter vector into the links: m, Jm, Bm and Tc as given, r = (m r) / m and the
 * inertia about the centre of mass by the parallel-axis rule, as a symmetric tensor. Where a value
 * the link holds already gives p back, it is kept, and otherwise the value nearest to the exact
 * one that does is taken when there is one, so that vandra_parameters of the result is p to the bit
 * whenever some robot has p as its parameter vector (and the robot that gave p stays as it is). A
 * link of no mass keeps its centre of mass but for a component whose zero in p has the other sign,
 * which becomes a zero. Returns 0, or k + 1 without writing anything when link k has no mass
 * (m = 0) but a first moment other than 0, which no link has. */
VANDRA_API int32_t vandra_set_parameters(Robot* robot, const double* p);

/* ---- Base parameters --------------------------------------------------------------------- */

/* The base parameters are found on the regressor of this many samples, drawn from a generator of
 * fixed seed: revolute angles uniform in [-pi, pi], prismatic offsets in [-1, 1] (m), velocities
 * and accelerations in [-1, 1]. */
#define VANDRA_BASE_SAMPLES 64
/* A column of the stacked regressor is independent of the columns chosen before it when the part
 * of it they leave unexplained is longer than this many times the column: a column that they
 * explain exactly keeps the rounding of the sums it is made of, at most some 1e-8 of it, an
 * independent one keeps at least some 1e-4 of itself on the samples drawn. */
#define VANDRA_RANK_TOLERANCE 1e-6
/* A column no longer than this many times the longest column of the same link and kind (the mass,
 * the first moment, the inertia, the drive) is taken as zero: the rounding of terms that cancel
 * where the parameter has no effect, some 1e-15 of them. */
#define VANDRA_ZERO_COLUMN 1e-8

/* Bytes of the work area of vandra_base_parameters for a robot of n_links links. */
VANDRA_API size_t vandra_base_parameters_workspace_size(int32_t n_links);

/* The base parameters of the robot, with its gravity: the rank r of the regressor over the
 * samples (QR with column pivoting on the stacked regressor, VANDRA_RANK_TOLERANCE and
 * VANDRA_ZERO_COLUMN; of the independent columns the one with the longest unexplained part comes
 * first), the r independent columns in columns[0 .. r-1] (counted from 0, in
 * ascending order) and the P x r matrix B (P = 14 n, column t at B[t * P]) of the combinations:
 * B[columns[t], t] = 1, B[columns[u], t] = 0 for u != t, and column c of the regressor equals the
 * sum over t of B[c, t] times column columns[t] on every state up to rounding, so that
 * Y p = Y(:, columns) B^T p: beta = B^T p are the base parameters. A coefficient whose share of
 * the column it helps explain is below 2^-40 (about 1e-12) is the rounding of a zero and is
 * written as 0. columns holds P values, B P * P. Returns r (0 for a robot without links).
 * Overwrites the links' frames and state. */
VANDRA_API int32_t vandra_base_parameters(Robot* robot, int32_t* columns, double* B, void* work);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_DERIVATIVES_H */
