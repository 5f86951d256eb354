/*
 * The batches of vandra_derivatives.h inside libVandra: what one batch asks for, the entry that
 * runs it on a chosen instruction-set path (for the tests, which compare the paths), and the lane
 * rows of each path. Not exported.
 */
#ifndef VANDRA_BATCH_DERIVATIVE_BATCH_H
#define VANDRA_BATCH_DERIVATIVE_BATCH_H

#include <cstdint>

#include "batch/batch.h"
#include "vandra.h"

namespace vandra {

enum class Derivative : int32_t { kInverse, kForward, kRegressor };

/* The arguments of a batch: q, qd and third (qdd, or tau for the forward dynamics) column-major
 * samples x n_links matrices; out the results as vandra_derivatives.h lays them out, any of them
 * null to leave it out (inverse: dtau/dq, dtau/dqd; forward: dqdd/dq, dqdd/dqd, M^-1; regressor:
 * Y); work the scalar path's work area of vandra_derivatives_workspace_size(n_links) bytes. */
struct DerivativeBatch {
    Derivative kind;
    const double* q;
    const double* qd;
    const double* third;
    int32_t samples;  // also the row stride of the joint matrices
    double* out[3];
    void* work;
};

/* The derivative lanes keep the terms of at most this many links on the stack (about 76 KB for
 * AVX2); longer robots take the scalar path. */
constexpr int32_t kMaxDerivativeLaneLinks = 16;

/* The samples of a stretch of a batch's rows whose blocks of results are mapped in one request
 * just before the rows write them (map_result_pages): about 128 kB of each result, which the
 * rows fill while it is still in the processor's cache. 0 for the regressor, whose results are
 * left to the faults. */
int32_t mapped_stretch(const DerivativeBatch& batch, int32_t n_links, int32_t width);

/* Asks the system to map, in one request, the whole pages of the results of samples begin ..
 * end-1 that are not mapped yet, instead of taking one page fault per page as the rows first
 * write them: fresh memory, such as a new Scilab matrix, costs its page faults (and their
 * clearing) on top of the arithmetic otherwise. The regressor's results, whose rows of a sample
 * lie in 14 Naxis columns far apart, are left to the faults, and so is memory in use already.
 * Nothing else changes. */
void map_result_pages(const DerivativeBatch& batch, int32_t n_links, int32_t begin, int32_t end);

/* How many samples from the front of a batch go to the path's lanes. */
int32_t derivative_lane_samples(BatchPath path, const Robot& robot, int32_t samples);

/* A batch on the given path (an unavailable one taken as the scalar path): the first sample of
 * the forward dynamics with a singular mass matrix, or kNoSingular. */
Singular derivative_batch_on(BatchPath path, Robot* robot, const DerivativeBatch& batch);

/* Samples 0 .. count-1, count a multiple of the path's width, on a robot that the derivative
 * lanes take; constants holds the links' frame constants. */
Singular batch_rows_sse2(const Robot& robot, const double* constants, const DerivativeBatch& batch,
                         int32_t count);
Singular batch_rows_avx2(const Robot& robot, const double* constants, const DerivativeBatch& batch,
                         int32_t count);

}  // namespace vandra

#endif /* VANDRA_BATCH_DERIVATIVE_BATCH_H */
