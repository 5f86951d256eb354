/*
 * The batches of many samples inside libVandra (newton_euler_batch and the batches of
 * vandra_dynamics.h): the instruction-set paths, the arguments of a batch, the rows of samples
 * that each path's unit evaluates (rows_sse2.cpp, rows_avx2.cpp), and the entries that run a batch
 * on a chosen path (for the tests and the benchmarks, which compare the paths with one another).
 * Not exported.
 */
#ifndef VANDRA_BATCH_BATCH_H
#define VANDRA_BATCH_BATCH_H

#include <cstdint>

#include "vandra.h"
#include "vandra_dynamics.h"

namespace vandra {

/* The ways a batch can be evaluated: one sample at a time, or two (SSE2) or four (AVX2) samples
 * in the lanes of a vector register, the samples left over one at a time. */
enum class BatchPath : int32_t { kScalar, kSse2, kAvx2 };

/* The arguments of newton_euler_batch: column-major samples x n_links matrices. A null qd or
 * qdd stands for zero velocities or accelerations; without `drives` the sweeps leave out the
 * drive terms (motor inertia and friction); with `keep_locked_frames` the frames are set as
 * vandra_set_frames sets them, which leaves a locked joint's frame as it was (newton_euler_batch
 * sets it as a prismatic joint's). */
struct Batch {
    const double* q;
    const double* qd;
    const double* qdd;
    const double* fext;  // six doubles, or null
    int32_t samples;     // also the row stride
    double* tau;
    bool drives = true;
    bool keep_locked_frames = false;
};

/* The lane paths keep the frames and state of at most this many links in a fixed local block
 * on the stack (30 KB for AVX2); longer robots take the scalar path. */
constexpr int32_t kMaxLaneLinks = 32;

/* The doubles of a call's frame constants, in the layout of vandra_frame_constants, for a robot
 * of up to kMaxLaneLinks links. */
constexpr int32_t kFrameConstantsSize = kMaxLaneLinks * VANDRA_FRAME_CONSTANTS_PER_LINK;

/* What stays fixed over the samples of a call, computed once: the robot's frame constants in
 * table, or null for a robot longer than the table (they are then computed for every sample). */
const double* frame_constants_table(const Robot& robot, double (&table)[kFrameConstantsSize]);

/* The quantities of vandra_dynamics.h that a batch of samples can be evaluated for on the lanes,
 * beside newton_euler. */
enum class Term : int32_t { kMassMatrix, kForwardDynamics, kToolPose, kLinkPoses, kJacobian };

/* The arguments of a batch of one of them: q, qd and tau column-major samples x n_links matrices;
 * out the batch function's result, laid out as vandra_dynamics.h describes. */
struct TermBatch {
    Term term;
    const double* q;
    const double* qd;    // forward dynamics
    const double* tau;   // forward dynamics
    const double* fext;  // forward dynamics: six doubles, or null
    int32_t frame;       // Jacobian: VANDRA_IN_BASE_FRAME or VANDRA_IN_TOOL_FRAME
    int32_t samples;     // also the row stride
    double* out;
    void* work;  // forward dynamics on the scalar path: vandra_workspace_size(n_links) bytes
};

/* A sample whose mass matrix has no inverse, and the joint where the factorisation stopped (both
 * counted from 0); sample -1 when there is none. */
struct Singular {
    int32_t sample;
    int32_t joint;
};
constexpr Singular kNoSingular{-1, -1};

/* Lanes per group on the path; 0 for the scalar path, which has none. */
int32_t lane_width(BatchPath path);
/* Whether the lanes take the robot: 1 to kMaxLaneLinks links, every link revolute or prismatic,
 * dh_type 0 or 1. */
bool lanes_take(const Robot& robot);
/* How many samples from the front of a batch go to the path's lanes: a multiple of its width, or
 * none when the processor lacks the path or the lanes do not take the robot. */
int32_t lane_samples(BatchPath path, const Robot& robot, int32_t samples);

/* Whether the processor that runs this can take the path. */
bool batch_path_available(BatchPath path);
/* The widest available path. */
BatchPath best_batch_path();

/* newton_euler_batch on the given path; an unavailable path is taken as the scalar one. */
void newton_euler_batch_on(BatchPath path, Robot* robot, const Batch& batch);

/* Samples 0 .. count-1 of the batch, count a multiple of the path's width, on a robot whose
 * dh_type and joint types are all 0 or 1 and that has 1 to kMaxLaneLinks links; constants holds
 * the links' frame constants. The robot's records are only read. */
void batch_rows_sse2(const Robot& robot, const double* constants, const Batch& batch,
                     int32_t count);
void batch_rows_avx2(const Robot& robot, const double* constants, const Batch& batch,
                     int32_t count);

/* The same for a batch of another quantity; the forward dynamics stop at the first group with a
 * singular mass matrix and return its first such sample. */
Singular batch_rows_sse2(const Robot& robot, const double* constants, const TermBatch& batch,
                         int32_t count);
Singular batch_rows_avx2(const Robot& robot, const double* constants, const TermBatch& batch,
                         int32_t count);

/* The first count samples of a batch of another quantity (TermBatch) or of the derivatives
 * (DerivativeBatch, batch/derivative_batch.h) on the lanes of the path: batch_rows_sse2 or
 * batch_rows_avx2; kNoSingular for the scalar path, which has no lanes. */
template <class Rows>
Singular lane_rows_on(BatchPath path, const Robot& robot, const double* constants,
                      const Rows& batch, int32_t count) {
    switch (path) {
        case BatchPath::kAvx2:
            return batch_rows_avx2(robot, constants, batch, count);
        case BatchPath::kSse2:
            return batch_rows_sse2(robot, constants, batch, count);
        default:
            return kNoSingular;
    }
}

/* A batch on the lanes, then one sample at a time: the robot's frame constants once, its first
 * `on_lanes` samples on the path's lanes, and, unless the lanes met a singular mass matrix (the
 * first such sample is returned), the others by scalar(constants, on_lanes). */
template <class Rows, class Scalar>
Singular on_lanes_then_scalar(BatchPath path, Robot* robot, const Rows& batch, int32_t on_lanes,
                              const Scalar& scalar) {
    double table[kFrameConstantsSize];
    const double* constants = frame_constants_table(*robot, table);
    if (on_lanes > 0) {
        const Singular found = lane_rows_on(path, *robot, constants, batch, on_lanes);
        if (found.sample >= 0) {
            return found;
        }
    }
    return scalar(constants, on_lanes);
}

/* A batch of another quantity on the given path (an unavailable one taken as the scalar path):
 * the first sample with a singular mass matrix, or kNoSingular. */
Singular term_batch_on(BatchPath path, Robot* robot, const TermBatch& batch);

/* vandra_gravity_torque_batch and vandra_velocity_product_batch on the given path. */
void gravity_torque_batch_on(BatchPath path, Robot* robot, const double* q, int32_t samples,
                             double* tau);
void velocity_product_batch_on(BatchPath path, Robot* robot, const double* q, const double* qd,
                               int32_t samples, double* tau);

}  // namespace vandra

#endif /* VANDRA_BATCH_BATCH_H */
