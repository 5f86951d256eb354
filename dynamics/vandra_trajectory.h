/*
 * libVandra: joint and Cartesian trajectories, independent of any robot.
 *
 * A joint trajectory is a plan: for each of n joints the same number S of segments, each a
 * polynomial of degree 5 at most over a closed interval of time,
 *     q(t) = c[0] + c[1] u + c[2] u^2 + ... + c[5] u^5,   u = t - anchor,
 * the segments of a joint one after the other (segment s + 1 starts where segment s ends; a
 * segment may have no length). Joint k's segment s is plan[k * S + s]. The planners below write
 * the segments of one motion profile; vandra_traj_sample evaluates any plan at any times. Each
 * planner anchors the polynomials at the states it was given, so that the first and the last
 * sample of a motion reproduce its start and end exactly, and the pieces meet to rounding.
 *
 * Outside its time span a plan holds its end states: a time before the first segment gives the
 * start's position, velocity and acceleration, one after the last the end's.
 *
 * Every function is plain arithmetic on what it is given: none allocates, keeps state, reports or
 * validates (vandra_traj_check_plan checks a plan that comes from elsewhere). Zero-length moves
 * give constant segments: nothing is divided by a zero distance or duration. Sample data are
 * column-major samples x n matrices, joint k of sample j at [j + k * samples], as in
 * vandra_dynamics.h.
 */
#ifndef VANDRA_TRAJECTORY_H
#define VANDRA_TRAJECTORY_H

#include <stdint.h>

#include "vandra.h"

#ifdef __cplusplus
extern "C" {
#endif

/* One piece of a joint's motion: the polynomial c over [start, end], in powers of t - anchor. */
typedef struct VandraSegment {
    double start;
    double end;
    double anchor;
    double c[6];
} VandraSegment;

/* Doubles of a segment, in the order of the record; a plan of n joints and S segments is kept in
 * Scilab as a 9 x (1 + n S) matrix: a header column [n; S; start; end; 0; 0; 0; 0; 0] (the time
 * span of the whole motion), then one column per segment, joint 0's first. */
#define VANDRA_SEGMENT_DOUBLES 9
#define VANDRA_PLAN_JOINTS 0
#define VANDRA_PLAN_SEGMENTS 1
#define VANDRA_PLAN_START 2
#define VANDRA_PLAN_END 3

/* ---- Planners: the segments of one joint ---------------------------------------------------- */

/* The quintic from position q0, velocity qd0 and acceleration qdd0 at time t0 to q1, qd1, qdd1 at
 * t1 > t0 (the polynomial of degree 5 that meets all six), in two segments: the first half
 * anchored at t0, the second at t1. Rest to rest, its peak speed is 15/8 |q1 - q0| / (t1 - t0),
 * at the middle. */
#define VANDRA_QUINTIC_SEGMENTS 2
VANDRA_API void vandra_quintic_plan(double t0, double t1, double q0, double q1, double qd0,
                                    double qd1, double qdd0, double qdd1, VandraSegment* segments);

/* The shortest time of a rest-to-rest move over `distance` (its magnitude is taken) under the
 * speed limit vmax and the acceleration limit amax (both > 0): a trapezoid of velocity,
 * |d| / vmax + vmax / amax, when the move reaches vmax (|d| >= vmax^2 / amax), else a triangle,
 * 2 sqrt(|d| / amax). 0 for no distance. */
VANDRA_API double vandra_trapezoid_time(double distance, double vmax, double amax);

/* A rest-to-rest move from q0 at t0 to q1 at t0 + duration, at the least peak acceleration that
 * keeps the speed within vmax: a triangle of velocity (peak 2 |q1 - q0| / duration) when that
 * peak is within vmax, else a trapezoid that cruises at vmax. For a duration of at least
 * vandra_trapezoid_time(q1 - q0, vmax, amax) the acceleration stays within amax, and at that time
 * the move is the time-optimal one. Three segments: acceleration, cruise, deceleration. */
#define VANDRA_TRAPEZOID_SEGMENTS 3
VANDRA_API void vandra_trapezoid_plan(double t0, double q0, double q1, double vmax, double duration,
                                      VandraSegment* segments);

/* The shortest time of a rest-to-rest move over `distance` under vmax, amax and the jerk limit
 * jmax (all > 0): the symmetric seven-phase profile of piecewise constant jerk (+jmax, 0, -jmax
 * while accelerating, a cruise, -jmax, 0, +jmax while decelerating), whose phases shrink where
 * a limit cannot be reached. 0 for no distance. */
VANDRA_API double vandra_scurve_time(double distance, double vmax, double amax, double jmax);

/* The seven-phase move from q0 at t0 to q1 at t0 + duration: the time-optimal profile of
 * vandra_scurve_time stretched in time to the duration, so that for a duration of at least that
 * time the speed, acceleration and jerk stay within their limits (a profile stretched by a
 * factor r has r, r^2 and r^3 times smaller peaks). Seven segments of degree 3. */
#define VANDRA_SCURVE_SEGMENTS 7
VANDRA_API void vandra_scurve_plan(double t0, double q0, double q1, double vmax, double amax,
                                   double jmax, double duration, VandraSegment* segments);

/* ---- Planner: a motion of all joints through via points ---------------------------------------
 */

/* Segments per joint of a motion through `points` rows, with parabolic blends (blend != 0):
 * 2 points - 1; stopping at every row (blend == 0): 3 (points - 1). 1 for a single row. */
VANDRA_API int64_t vandra_via_segments(int32_t points, int32_t blend);

/* Doubles of the work area of vandra_via_plan. */
VANDRA_API int64_t vandra_via_work_size(int32_t points);

/* A motion of n joints from rest at row 0 of Q (points x n, column-major with leading dimension
 * ld: joint k of row i at Q[i + k * ld]) to rest at its last row, every joint on the same
 * timing, so that in joint space the motion follows the straight lines between the rows:
 *   blend != 0: at constant velocity between the rows, with a parabolic blend at each row in
 *     which every joint changes its velocity at once; the blends cut the corners at the interior
 *     rows, the first and the last row are reached exactly. A blend lasts as long as the joint of
 *     the largest velocity change needs at its acceleration limit, and is centred on the time
 *     the lines meet at its row. Each line lasts as long as its fastest joint needs at its speed
 *     limit, or longer where that leaves no room for the halves of the blends at its ends: then
 *     the line is slowed down until they fit, its neighbours keeping their speed.
 *   blend == 0: stopping at every row: from each row to the next a trapezoid of velocity (a
 *     triangle where the speed limit is not reached), the same three phases for all joints.
 * Speeds stay within vmax[k] and accelerations within amax[k] (both > 0) for every joint k.
 * Rows equal to the one before count once. With two rows both rules give the shortest move
 * along the straight line; with one row the plan holds it. The motion starts at time 0; the
 * return value is its duration. work: vandra_via_work_size(points) doubles; plan:
 * n * vandra_via_segments(points, blend) segments. With points <= 0 nothing is read or written
 * and the duration is 0. */
VANDRA_API double vandra_via_plan(int32_t joints, int32_t points, const double* Q, int32_t ld,
                                  const double* vmax, const double* amax, int32_t blend,
                                  double* work, VandraSegment* plan);

/* ---- Sampling -------------------------------------------------------------------------------- */

/* Positions, velocities and accelerations of every joint at the given times into the
 * samples x joints matrices Q, QD, QDD (each may be null). Each time is evaluated on the first
 * segment of each joint whose end is not before it, and a time from the last segment's end on
 * on the last segment; times outside a joint's span are taken at its start or end. Quickest
 * for times in increasing order. */
VANDRA_API void vandra_traj_sample(const VandraSegment* plan, int32_t joints, int32_t segments,
                                   const double* t, int32_t samples, double* Q, double* QD,
                                   double* QDD);

/* The number of sample times of vandra_traj_times: the times 0, dt, 2 dt, ... before the end of
 * a motion of this duration (a step short of the end by less than a billionth of dt counting as
 * the end), then the end itself; 1 for a duration of 0. As a double, since it may exceed any
 * integer type for a small dt. duration >= 0 and dt > 0. */
VANDRA_API double vandra_traj_time_count(double duration, double dt);
/* Those times into t: count = vandra_traj_time_count(duration, dt) values, j * dt for j <
 * count - 1 and the duration last. */
VANDRA_API void vandra_traj_times(double duration, double dt, int32_t count, double* t);

/* Checks a plan held as its Scilab matrix (`doubles` values, column-major as described at
 * VANDRA_SEGMENT_DOUBLES): 0 when it is well formed, and then *joints and *segments are set;
 * -1 when the header's n or S is no whole number (n >= 0, S >= 1) or n S segments would not fit
 * an int32; -2 when the matrix has not 9 (1 + n S) values; -3 when the header's start or end is
 * not finite or the end is before the start; otherwise the 1-based column of the first segment
 * that has a value that is not finite, an end before its start, or (but for a joint's first) a
 * start that is not the end of the segment before. The header's span is the motion's as a
 * whole: a joint's own segments may begin later or end sooner, and it holds outside them. */
VANDRA_API int32_t vandra_traj_check_plan(const double* matrix, int64_t doubles, int32_t* joints,
                                          int32_t* segments);

/* ---- Cartesian motions ----------------------------------------------------------------------- */

/* Tool poses along straight lines through `poses` homogeneous transforms (Tvia: 16 doubles
 * each, column-major, side by side), driven by a path parameter u from 0 (the first pose) to
 * poses - 1 (the last): on the part k <= u <= k + 1 the position moves along the segment from
 * pose k to pose k + 1 in proportion to s = u - k, and the orientation turns about the one
 * fixed axis that takes pose k's rotation to pose k + 1's, by s times that angle (of at most
 * pi; for exactly pi one of the two axes). For sample j: u[j] and its rate ud[j] (1/s) give the
 * pose T[16 j .. 16 j + 15] and the twist V[6 j .. 6 j + 5] = [v; w], the linear velocity of the
 * origin and the angular velocity, both in the base frame (dR/dt = [w]x R). Each of T and V may
 * be null (ud is read only for V). u outside [0, poses - 1] is taken at the nearest end. Each
 * pose's rotation is taken as given: rotations made of orthonormal ones are orthonormal to
 * rounding, and a sample at u = k gives pose k exactly. */
VANDRA_API void vandra_cartesian_path(int32_t poses, const double* Tvia, const double* u,
                                      const double* ud, int32_t samples, double* T, double* V);

/* The same with the path parameter given as a plan of one joint (a time law u(t), from 0 to
 * poses - 1), evaluated at the times t as vandra_traj_sample evaluates it. With segments <= 0
 * or poses <= 0 nothing is written. */
VANDRA_API void vandra_cartesian_sample(int32_t poses, const double* Tvia, const VandraSegment* law,
                                        int32_t segments, const double* t, int32_t samples,
                                        double* T, double* V);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_TRAJECTORY_H */
