/*
 * newton_euler_batch inside libVandra: the instruction-set paths, the rows of samples that each
 * evaluates, and the entry that runs a batch on a chosen path (for the tests, which compare the
 * paths with one another). Not exported.
 */
#ifndef VANDRA_NE_BATCH_H
#define VANDRA_NE_BATCH_H

#include <cstdint>

#include "vandra.h"

namespace vandra {

/* The ways a batch can be evaluated: one sample at a time, or two (SSE2) or four (AVX2) samples
 * in the lanes of a vector register, the samples left over one at a time. */
enum class BatchPath : int32_t { kScalar, kSse2, kAvx2 };

/* The arguments of newton_euler_batch: column-major samples x n_links matrices. A null qd or
 * qdd stands for zero velocities or accelerations; without `drives` the sweeps leave out the
 * drive terms (motor inertia and friction). */
struct Batch {
    const double* q;
    const double* qd;
    const double* qdd;
    const double* fext;  // six doubles, or null
    int32_t samples;     // also the row stride
    double* tau;
    bool drives = true;
};

/* What stays fixed over the samples of a call: the sine and cosine of the link's twist and of a
 * prismatic link's joint angle. */
struct FixedTrig {
    double sin_alpha;
    double cos_alpha;
    double sin_theta;
    double cos_theta;
};

/* The lane paths keep the frames and state of at most this many links in a fixed local block
 * on the stack (30 KB for AVX2); longer robots take the scalar path. */
constexpr int32_t kMaxLaneLinks = 32;

/* Whether the processor that runs this can take the path. */
bool batch_path_available(BatchPath path);
/* The widest available path. */
BatchPath best_batch_path();

/* newton_euler_batch on the given path; an unavailable path is taken as the scalar one. */
void newton_euler_batch_on(BatchPath path, Robot* robot, const Batch& batch);

/* Samples 0 .. count-1 of the batch, count a multiple of the path's width, on a robot whose
 * dh_type and joint types are all 0 or 1 and that has 1 to kMaxLaneLinks links; fixed[k] holds
 * link k's fixed sines and cosines. The robot's records are only read. */
void batch_rows_sse2(const Robot& robot, const FixedTrig* fixed, const Batch& batch, int32_t count);
void batch_rows_avx2(const Robot& robot, const FixedTrig* fixed, const Batch& batch, int32_t count);

}  // namespace vandra

#endif /* VANDRA_NE_BATCH_H */
