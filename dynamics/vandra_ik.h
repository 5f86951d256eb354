/*
 * libVandra: the arm as it stands in the world (base and tool transforms, joint limits), its
 * inverse kinematics, numerical and in closed form, and its manipulability.
 *
 * Poses are 4x4 homogeneous transforms, 16 doubles column-major, as in vandra_dynamics.h. An arm
 * is a robot together with where it stands and what it holds:
 *
 *     world <- base <- link 1 <- ... <- link n <- tool
 *
 * the tool pose being base * A1 * ... * An * tool. A null base or tool is the identity, and so
 * is a transform equal to it: the composition is then skipped, so that an arm without base and
 * tool gives to the bit what vandra_tool_pose and vandra_jacobian give.
 *
 * Joint limits are an n x 2 column-major matrix: joint k may take values in
 * [qlim[k], qlim[n + k]] (rad or m); either end may be infinite, a null qlim means no limits.
 * The routines expect lo <= hi and no NaN in the limits.
 *
 * Like the rest of the library, no routine allocates, keeps state, reports through the console
 * or fails for its values: an unreachable pose, a singular one, a NaN anywhere gives a flag,
 * never a fault. Routines that iterate take a work area from the caller
 * (vandra_ik_workspace_size); they read the robot's links and never write them.
 */
#ifndef VANDRA_IK_H
#define VANDRA_IK_H

#include <stddef.h>
#include <stdint.h>

#include "vandra.h"

#ifdef __cplusplus
extern "C" {
#endif

/* A robot as it stands in the world. */
typedef struct VandraArm {
    const Robot* robot;
    const double* base; /* the pose of the robot's base frame in the world, or NULL */
    const double* tool; /* the pose of the tool in the last link's frame, or NULL */
    const double* qlim; /* n x 2 joint limits, or NULL */
} VandraArm;

/* ---- Poses and Jacobians with base and tool ------------------------------------------------ */

/* These read the links' frames as vandra_tool_pose does: set them first (vandra_set_frames).
 * They are the library's own poses and Jacobians placed by vandra_place_poses and
 * vandra_place_jacobian (vandra_dynamics.h), which the commands use too: the same bits. */

/* base * A1 * ... * An * tool. */
VANDRA_API void vandra_arm_tool_pose(const Robot* robot, const double* base, const double* tool,
                                     double* T);

/* Every link's frame in the world, base * A1 * ... * Ak at T[16k], except the last, which
 * carries the tool: base * A1 * ... * An * tool. */
VANDRA_API void vandra_arm_link_poses(const Robot* robot, const double* base, const double* tool,
                                      double* T);

/* The 6 x n geometric Jacobian of the tool point (the origin of the tool frame), column-major
 * into J with leading dimension ld >= 6: rows 0-2 its linear velocity, rows 3-5 the angular
 * velocity, expressed in the world frame (VANDRA_IN_BASE_FRAME) or in the tool frame
 * (VANDRA_IN_TOOL_FRAME, any other value being taken as the world frame). */
VANDRA_API void vandra_arm_jacobian(const Robot* robot, const double* base, const double* tool,
                                    double* J, int32_t ld, int32_t frame);

/* The same for many samples, in the layouts of vandra_tool_pose_batch, vandra_link_poses_batch
 * and vandra_jacobian_batch (q column-major samples x n). The links' frames serve as scratch. */
VANDRA_API void vandra_arm_tool_pose_batch(Robot* robot, const double* base, const double* tool,
                                           const double* q, int32_t samples, double* T);
VANDRA_API void vandra_arm_link_poses_batch(Robot* robot, const double* base, const double* tool,
                                            const double* q, int32_t samples, double* T);
VANDRA_API void vandra_arm_jacobian_batch(Robot* robot, const double* base, const double* tool,
                                          const double* q, int32_t samples, int32_t frame,
                                          double* J);

/* ---- Work area ----------------------------------------------------------------------------- */

/* Bytes of the work area of vandra_ikine, vandra_ikine_batch, vandra_manipulability and
 * vandra_manipulability_batch for a robot of n_links links (0 for n_links <= 0), aligned for a
 * double as malloc returns it. One area serves them all; nothing is carried between calls. */
VANDRA_API size_t vandra_ik_workspace_size(int32_t n_links);

/* ---- Numerical inverse kinematics ---------------------------------------------------------- */

/* The pose error of a joint vector: the tool's position error (m) plus the angle of its rotation
 * error (rad), each part measured with the mask's weights. The six weights are for x, y, z and
 * the rotations about x, y, z, in the robot's base frame; 0 drops a component: {1,1,1,0,0,1}
 * (position and the turn about z) for a SCARA arm, {1,1,0,0,0,0} (x, y) for a planar arm in the
 * base's x-y plane.
 *
 * The method: damped least squares on the masked pose error, positions divided by the arm's
 * length so that metres and radians weigh alike, the damping adapted by Levenberg-Marquardt's
 * rule (a step taken when it lowers the error, the damping then following the ratio of the actual
 * decrease to the predicted one; raised and the step solved again otherwise), and, once the error
 * is below 1e-2, each step corrected to second order along itself (geodesic acceleration), which
 * keeps the steps long near singular poses. Every joint vector it tries lies within the limits:
 * a step is projected onto them, and a joint that the step pushes against its limit is held out
 * of the solve. Where the arm has more joints than the mask has components, each step while the
 * error is above 1e-3 also moves the joints toward the start in the null space of the task
 * (null_gain of the way per step). An attempt ends at the tolerance, after max_iterations steps,
 * or when it stalls: the damping beyond 1e8, a step that moves nothing, or an error that has not
 * fallen by 30 % in 8 steps (below 1e-5, by 1 %); a failed attempt is followed by up to
 * `restarts` attempts from random joint vectors within the limits (joints without limits:
 * revolute in [-pi, pi], prismatic within the arm's length of the start), drawn from `seed` and
 * the sample's number, so that results repeat. */
typedef struct VandraIkOptions {
    double mask[6];         /* default {1, 1, 1, 1, 1, 1} */
    double tol;             /* masked pose error that counts as reached; default 1e-10 */
    int32_t max_iterations; /* steps per attempt; default 300 */
    int32_t restarts;       /* random restarts when an attempt fails; default 100 */
    uint64_t seed;          /* default 0 */
    double null_gain;       /* in [0, 1]; default 0.1 */
} VandraIkOptions;

/* The most restarts that the commands and the Xcos block take: each is an attempt of up to
 * max_iterations steps for every target not reached. */
#define VANDRA_IK_MOST_RESTARTS 10000

/* Fills options with the defaults above. */
VANDRA_API void vandra_ik_default_options(VandraIkOptions* options);

/* The masked pose error of the tool pose T_reached against the target (see VandraIkOptions);
 * mask NULL is all ones. NaN when either pose holds a NaN. */
VANDRA_API double vandra_ik_pose_error(const double* target, const double* reached,
                                       const double* mask);

/* One target pose T (in the world): from q0 (n values; NULL is the middle of the limits, or 0
 * where a joint has an infinite limit, taken into the limits; a NaN entry likewise), writes into
 * q the joint vector of the smallest error found and into *err (when not NULL) its error.
 * Returns 1 when that error is at most options->tol (NULL options: the defaults), 0 otherwise:
 * a pose out of reach, a singular one where the tolerance was not reached in the steps allowed,
 * or a target that is not a rigid transform (not finite, or a rotation not orthonormal to 1e-9
 * or not proper; also after a base that is not one), which gives err NaN and q the start.
 * q and q0 may be the same array. work: vandra_ik_workspace_size(n) bytes. */
VANDRA_API int32_t vandra_ikine(const VandraArm* arm, const double* T, const double* q0,
                                const VandraIkOptions* options, double* q, double* err, void* work);

/* `samples` target poses T (16 doubles each, a 4 x 4N stack) into Q, a column-major samples x n
 * matrix (joint k of sample j at Q[j + k * samples]); ok[j] and err[j] (each may be NULL) as
 * vandra_ikine gives them. Sample j starts from
 *   - row j of q0 when q0_rows == samples, row 0 when q0_rows == 1 (q0: q0_rows x n,
 *     column-major);
 *   - when q0 is NULL: sample 0 from the middle of the limits (as vandra_ikine), every later
 *     sample from the previous sample's solution, so that a path of poses gives a continuous
 *     joint path.
 * Returns the number of samples reached. With samples <= 0 nothing is read or written. */
VANDRA_API int32_t vandra_ikine_batch(const VandraArm* arm, const double* T, int32_t samples,
                                      const double* q0, int32_t q0_rows,
                                      const VandraIkOptions* options, double* Q, int32_t* ok,
                                      double* err, void* work);

/* ---- Closed form for six-axis arms with a spherical wrist ---------------------------------- */

/* The arms it admits: six revolute joints, in either convention, whose last three axes meet in
 * one point (the wrist centre) and whose first three place that point as the PUMA 560's do:
 * axis 2 crosses axis 1 at a right angle or any other non-zero angle, at any offset; axes 2
 * and 3 are parallel and apart; the wrist centre lies off axis 3. Base and tool, link offsets
 * (a1, d2, a2, a3, d4, ...) and joint offsets are free.
 *
 * The up to eight solutions of a pose come in this order, solution s = 4 i + 2 j + k:
 *   i, shoulder: 0 right, 1 left. Right: seen along axis 1, the wrist centre lies on the side
 *      of joint 2's axis that joint 1's x axis (x1) points to, a turn of joint 1 through
 *      asin(lateral offset / distance) from the wrist centre's direction; left the other one.
 *   j, elbow: 0 up, 1 down. Up: the elbow (joint 3's axis) lies on the side of the line from
 *      joint 2's axis to the wrist centre toward +z of the base frame.
 *   k, wrist: 0 not flipped, 1 flipped. Not flipped: the DH angle of joint 5 (q5 + its offset)
 *      lies in [0, pi]; flipped: in (-pi, 0).
 * A solution is valid when it exists (the pose is within reach of that branch) and lies within
 * the joint limits, each joint taken as the value of [-pi, pi) or, when that is outside its
 * limits, the one 2 pi away that is inside. */
#define VANDRA_IK_ANALYTIC_SOLUTIONS 8

/* Why a robot does not admit the closed form (0: it does). */
enum VandraIkAnalyticRefusal {
    VANDRA_IK_ANALYTIC_ADMITTED = 0,
    VANDRA_IK_ANALYTIC_NOT_SIX_JOINTS = 1,
    VANDRA_IK_ANALYTIC_NOT_REVOLUTE = 2,
    VANDRA_IK_ANALYTIC_NOT_FINITE = 3,
    VANDRA_IK_ANALYTIC_CONVENTION = 4,
    VANDRA_IK_ANALYTIC_AXES_1_2_PARALLEL = 5,
    VANDRA_IK_ANALYTIC_AXES_2_3_NOT_PARALLEL = 6,
    VANDRA_IK_ANALYTIC_AXES_2_3_COINCIDE = 7,
    VANDRA_IK_ANALYTIC_CENTRE_ON_AXIS_3 = 8,
    VANDRA_IK_ANALYTIC_WRIST_NOT_SPHERICAL = 9,
    VANDRA_IK_ANALYTIC_WRIST_AXES_PARALLEL = 10
};

/* Returns the refusal code for the robot and, when text is not NULL and size > 0, writes the
 * reason as an English phrase (for example "joint 3 is prismatic" or "the axes of joints 4, 5
 * and 6 do not meet in one point"), truncated to size - 1 characters and ended by a zero; an
 * admitted robot gives the empty text. */
VANDRA_API int32_t vandra_ikine_analytic_check(const Robot* robot, char* text, size_t size);

/* Every solution of `samples` target poses T (in the world): Q is (8 samples) x 6 column-major,
 * solution s of sample j in row 8 j + s (joint k at Q[8 j + s + k * 8 samples]), valid[8 j + s]
 * 1 or 0. A solution that does not exist has NaN joints; one outside the limits keeps its values.
 * Returns the number of valid solutions. A robot that vandra_ikine_analytic_check refuses, and a
 * target that is not a rigid transform (as for vandra_ikine), give no solution (all NaN). */
VANDRA_API int32_t vandra_ikine_analytic(const VandraArm* arm, const double* T, int32_t samples,
                                         double* Q, int32_t* valid);

/* Per sample the valid solution nearest to a reference (the least sum of squared joint
 * differences, each revolute joint taken as the value 2 pi k nearest to the reference within
 * its limits): Q samples x 6, ok[j] (may be NULL) 1 when sample j has a valid solution, else 0
 * and NaN joints. The reference of sample j is row j of qref when qref_rows == samples, row 0
 * when qref_rows == 1 (qref_rows x 6 column-major); when qref is NULL, the middle of the limits
 * (or 0) for the first sample and the previous sample's solution after it (the reference is kept
 * over a sample without a valid solution). Returns the number of samples solved. */
VANDRA_API int32_t vandra_ikine_analytic_nearest(const VandraArm* arm, const double* T,
                                                 int32_t samples, const double* qref,
                                                 int32_t qref_rows, double* Q, int32_t* ok);

/* ---- Manipulability ------------------------------------------------------------------------ */

/* Rows of the Jacobian that the measure takes. */
#define VANDRA_MANIPULABILITY_TRANSLATION 0
#define VANDRA_MANIPULABILITY_ROTATION 1
#define VANDRA_MANIPULABILITY_ALL 2

/* Yoshikawa's measure sqrt(det(J J')) of the tool point's Jacobian (base and tool as in
 * vandra_arm_jacobian; the measure does not depend on the frame the Jacobian is expressed in):
 * its rows 0-2 (translation), 3-5 (rotation) or all six (any other value of part). 0 at a
 * singular pose and for an arm with fewer joints than rows. The links' frames must be set.
 * work: vandra_ik_workspace_size(n) bytes. */
VANDRA_API double vandra_manipulability(const Robot* robot, const double* tool, int32_t part,
                                        void* work);

/* The measure of every sample of q (column-major samples x n) into w. The robot's links are not
 * written. */
VANDRA_API void vandra_manipulability_batch(const Robot* robot, const double* tool, const double* q,
                                            int32_t samples, int32_t part, double* w, void* work);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_IK_H */
