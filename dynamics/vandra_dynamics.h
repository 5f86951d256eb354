/*
 * libVandra: the terms of the equation of motion, forward dynamics and forward kinematics of a
 * serial-link robot, on the link frames that newton_euler evaluates.
 *
 * Calling protocol, per joint sample: set every link's frame (vandra_set_frames, or rot_mat link
 * by link), then call any of the functions below. Like newton_euler they read each link's rot and
 * disp; those that evaluate newton_euler on the robot itself overwrite its links' dynamic state.
 * Joint k of a sample is read at x[k * stride] and written at y[k * stride], so that with stride
 * equal to the number of samples x and y address one row of a column-major samples x links
 * matrix, as for newton_euler. A command over S samples of an n-link robot is then one loop:
 *
 *     vandra_frame_constants(robot, constants);               (4 n doubles, once)
 *     for (j = 0; j < S; ++j) {
 *         vandra_set_frames(robot, Q + j, S, constants);
 *         vandra_mass_matrix(robot, M + j * n * n, n);         (or any function below)
 *     }
 *
 * The quantities, for dh_type 0 (standard) and 1 (modified) and joint types 0 and 1, are those of
 *     newton_euler(q, qd, qdd) = M(q) qdd + C(q, qd) qd + g(q) + f(qd)
 * M: the joint-space mass matrix, motor inertia G^2 Jm included on the diagonal; g: the torques
 * that hold the arm still against the robot's gravity; C(q, qd) qd: the velocity-product torques
 * (no gravity, no drive terms); f: viscous and Coulomb friction through the gear ratio. A joint
 * type other than 0 and 1 is a locked joint as newton_euler models it: it has no motion of its
 * own, so its row and column of M hold only G^2 Jm, it has no Jacobian column, and only the drive
 * terms act on it. Any dh_type other than 1 is taken as standard, as newton_euler takes it.
 *
 * The mass matrix comes from the link inertias, which are taken as their symmetric part (the
 * part that carries kinetic energy); with an asymmetric tensor newton_euler would disagree.
 *
 * No function allocates, keeps state or reports through the console; each may run on any thread
 * for its own robot. Work areas come from the caller: vandra_workspace_size tells their size.
 */
#ifndef VANDRA_DYNAMICS_H
#define VANDRA_DYNAMICS_H

#include <stddef.h>
#include <stdint.h>

#include "vandra.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Link frames ------------------------------------------------------------------------- */

/* Doubles per link of the constants of vandra_frame_constants. */
#define VANDRA_FRAME_CONSTANTS_PER_LINK 4

/* What stays fixed over the samples: for link k, constants[4k .. 4k+3] = sin(alpha), cos(alpha),
 * sin(theta), cos(theta) of its own alpha and theta. */
VANDRA_API void vandra_frame_constants(const Robot* robot, double* constants);

/* Sets every link's rot and disp for the joint sample q (joint k at q[k * stride]) exactly as the
 * dynamics command does, with the values rot_mat would give to the bit: a revolute link at
 * theta = q_offset + q with its own d, a prismatic link at its own theta with d = q + q_offset.
 * A link of another joint type keeps its frame, and a dh_type other than 0 and 1 writes nothing.
 * constants is null, or what vandra_frame_constants gave for this robot (it saves the sine and
 * cosine of each twist per sample; the result is the same). */
VANDRA_API void vandra_set_frames(Robot* robot, const double* q, int32_t stride,
                                  const double* constants);

/* ---- Work area --------------------------------------------------------------------------- */

/* Bytes of the work area that vandra_gravity_torque, vandra_velocity_product,
 * vandra_forward_dynamics and vandra_forward_dynamics_batch need for a robot of n_links links (0
 * for n_links <= 0). The area must be aligned for a double (as malloc returns it); one area serves
 * all four, call after call.
 * Its contents are scratch: nothing is carried from one call to the next. */
VANDRA_API size_t vandra_workspace_size(int32_t n_links);

/* ---- Joint space ------------------------------------------------------------------------- */

/* The n x n mass matrix M(q), n = n_links, column-major into M with leading dimension ld >= n:
 * element (i, j) at M[i + j * ld]; the elements between the columns are not touched. By the
 * composite-rigid-body algorithm; symmetric by construction. Unit accelerations at zero velocity
 * and zero gravity in newton_euler give the same columns. */
VANDRA_API void vandra_mass_matrix(const Robot* robot, double* M, int32_t ld);

/* g(q): newton_euler with zero velocity and acceleration, where the drive terms vanish, with the
 * robot's gravity. Overwrites the links' dynamic state. */
VANDRA_API void vandra_gravity_torque(Robot* robot, double* tau, int32_t stride, void* work);

/* C(q, qd) qd: newton_euler at velocity qd, zero acceleration, zero gravity and without the drive
 * terms. The robot is not changed. */
VANDRA_API void vandra_velocity_product(const Robot* robot, double* tau, const double* qd,
                                        int32_t stride, void* work);

/* f(qd): for each joint, qd * ((G * G) * Bm), then plus (c- + c+) * |G|, where c+ = Tc[0] when
 * qd > 0 and c- = Tc[1] when qd < 0 (each 0 otherwise): the friction terms of newton_euler. Needs
 * no frames. */
VANDRA_API void vandra_friction_torque(const Robot* robot, double* tau, const double* qd,
                                       int32_t stride);

/* A relative pivot tolerance: joint k is dependent on the joints before it when its pivot of the
 * LDL^T factorisation of M is at most this many times M(k, k), or when M(k, k) itself is at most
 * this many times the largest diagonal element. The rounding of M and of the factorisation is a
 * few units of 2^-52 of those elements; 1e-12 leaves a wide margin above it while accepting
 * every matrix that can give accelerations of a useful accuracy. */
#define VANDRA_PIVOT_TOLERANCE 1e-12

/* Forward dynamics: qdd = M(q)^-1 (tau - h), with h = newton_euler(q, qd, 0, fext) (the robot's
 * gravity, velocity products, friction and the tip load fext, as newton_euler takes it: null or
 * the six doubles that the last link exerts on its load, in its own frame), solved by an LDL^T
 * factorisation of M. Returns 0 on success. When M is not numerically positive definite
 * (VANDRA_PIVOT_TOLERANCE), for example with a link of no mass and no inertia at the tip and no
 * motor inertia, it returns k + 1 for the first such joint k and leaves qdd unwritten; a NaN in
 * M is reported the same way. Overwrites the links' dynamic state. */
VANDRA_API int32_t vandra_forward_dynamics(Robot* robot, double* qdd, const double* qd,
                                           const double* tau, const double* fext, int32_t stride,
                                           void* work);

/* ---- Forward kinematics ------------------------------------------------------------------ */

/* Poses are 4x4 homogeneous transforms, 16 doubles column-major: rotation in elements 0-2, 4-6,
 * 8-10 (its columns are the frame's axes), position in 12-14, then 0 0 0 1 in 3, 7, 11, 15. */

/* The pose of the last link's frame in the base frame (the identity for a robot without links). */
VANDRA_API void vandra_tool_pose(const Robot* robot, double* T);

/* The pose of every link's frame in the base frame: link k's at T[16k .. 16k+15]. */
VANDRA_API void vandra_link_poses(const Robot* robot, double* T);

/* Frames in which vandra_jacobian expresses the velocities. */
#define VANDRA_IN_BASE_FRAME 0
#define VANDRA_IN_TOOL_FRAME 1

/* The 6 x n geometric Jacobian of the last link's frame origin, column-major into J with leading
 * dimension ld >= 6: rows 0-2 its linear velocity, rows 3-5 the last link's angular velocity,
 * column k the velocity per unit qd_k; expressed in the base frame (VANDRA_IN_BASE_FRAME) or in
 * the last link's frame (VANDRA_IN_TOOL_FRAME, any other value being taken as the base frame).
 * Joint k moves about or along z of link frame k-1 (the base frame for k = 0) in the standard
 * convention and of link frame k in the modified one: a revolute joint gives (z x (p - o), z)
 * for that axis z through o and the last origin p, a prismatic joint (z, 0). */
VANDRA_API void vandra_jacobian(const Robot* robot, double* J, int32_t ld, int32_t frame);

/* ---- Base and tool ----------------------------------------------------------------------- */

/* A robot placed in the world: its base frame at the pose `base` in the world, its tool at the
 * pose `tool` in the last link's frame, both 4x4 homogeneous transforms as above, null for the
 * identity (then nothing is computed for it: the poses and Jacobians stay as they are, bit for
 * bit). */

/* Poses of link frames in the base frame (from vandra_tool_pose, vandra_link_poses or their
 * batches) become poses in the world: T holds `groups` groups of `frames` consecutive poses, and
 * every pose becomes base * pose, the last of each group (the last link's frame) base * pose *
 * tool, so that vandra_tool_pose's gives base * A1 ... An * tool and vandra_link_poses's base *
 * A1 ... Ak for each k, with the tool on the last. Products are taken left to right, each as
 * rotation R_a R_b and position R_a p_b + p_a. */
VANDRA_API void vandra_place_poses(const double* base, const double* tool, int32_t frames,
                                   int32_t groups, double* T);

/* The Jacobian J of vandra_jacobian (6 x n, leading dimension ld) of the last link's frame
 * origin in `frame` becomes the Jacobian of the tool point (the tool's origin): in the world
 * frame for VANDRA_IN_BASE_FRAME, in the tool's frame for VANDRA_IN_TOOL_FRAME. With the tool's
 * offset t from the last link's frame, each column's linear part v becomes v + w x r (w the
 * angular part, r = t in the last link's frame, R_n t in the base frame), then both parts are
 * turned by the base's rotation (world frame) or by the transpose of the tool's (tool frame).
 * T is the pose of the last link's frame in the base frame for the same joint sample
 * (vandra_tool_pose); it is read only for VANDRA_IN_BASE_FRAME with a tool, and may be null
 * otherwise. */
VANDRA_API void vandra_place_jacobian(const double* base, const double* tool, const double* T,
                                      int32_t n, int32_t frame, double* J, int32_t ld);

/* ---- Many samples ------------------------------------------------------------------------ */

/* Each function below evaluates `samples` joint samples of the robot in one call, giving for
 * every sample, to the bit, what vandra_set_frames and then the per-sample function above give.
 * q, qd and tau are column-major samples x n matrices (n = n_links), joint k of sample j at
 * [j + k * samples], and so are the results of the functions of joint forces and accelerations.
 * Several samples are evaluated at once in vector registers where the processor has them; the
 * sines and cosines of the joint angles come from the C library one by one, as for a single
 * sample. Nothing is allocated. The links' frame and state fields serve as scratch: afterwards
 * they hold no particular sample's values. With samples <= 0 or n <= 0 nothing is read or
 * written. */

/* The samples' n x n mass matrices side by side, an n x (n * samples) column-major matrix:
 * sample j's element (r, c) at M[j * n * n + r + c * n]. */
VANDRA_API void vandra_mass_matrix_batch(Robot* robot, const double* q, int32_t samples, double* M);

/* g(q) of every sample, with the robot's gravity. */
VANDRA_API void vandra_gravity_torque_batch(Robot* robot, const double* q, int32_t samples,
                                            double* tau);

/* C(q, qd) qd of every sample. */
VANDRA_API void vandra_velocity_product_batch(Robot* robot, const double* q, const double* qd,
                                              int32_t samples, double* tau);

/* f(qd) of every sample; reads no frame and writes none. */
VANDRA_API void vandra_friction_torque_batch(const Robot* robot, const double* qd, int32_t samples,
                                             double* tau);

/* The forward dynamics of every sample, the same tip load fext (null or six doubles) for all.
 * work: vandra_workspace_size(n) bytes. Returns 0 when every sample has its accelerations in qdd.
 * Otherwise it returns s + 1 for the first sample s (in sample order) whose mass matrix is not
 * numerically positive definite, and, when joint is not null, writes there the joint of that
 * sample that vandra_forward_dynamics reports (counted from 1); the rows of qdd from sample s on
 * are then unspecified. */
VANDRA_API int32_t vandra_forward_dynamics_batch(Robot* robot, const double* q, const double* qd,
                                                 const double* tau, const double* fext,
                                                 int32_t samples, double* qdd, void* work,
                                                 int32_t* joint);

/* The pose of the last link's frame for every sample: sample j's 16 doubles at T[16 j], so that
 * T is a 4 x (4 * samples) column-major matrix of the transforms side by side. */
VANDRA_API void vandra_tool_pose_batch(Robot* robot, const double* q, int32_t samples, double* T);

/* The pose of every link's frame for every sample: link k of sample j at T[16 (j * n + k)], a
 * 4 x (4 * n * samples) matrix with the n frames of each sample together, sample 0's first. */
VANDRA_API void vandra_link_poses_batch(Robot* robot, const double* q, int32_t samples, double* T);

/* The 6 x n Jacobian of every sample in the frame of vandra_jacobian, side by side: sample j's
 * column k at J[6 (j * n + k)], a 6 x (n * samples) matrix. */
VANDRA_API void vandra_jacobian_batch(Robot* robot, const double* q, int32_t samples, int32_t frame,
                                      double* J);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_DYNAMICS_H */
