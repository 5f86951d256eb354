// The batch rows two samples at a time, in SSE2 registers (the x86-64 baseline).
#include "batch/batch.h"
#include "batch/derivative_batch.h"
#include "batch/derivative_rows.h"
#include "batch/newton_euler_rows.h"
#include "batch/term_rows.h"

#if defined(__x86_64__) && !defined(__SSE2__)
#error "this unit is the SSE2 path: compile it with -msse2"
#endif

namespace vandra {

#if defined(__x86_64__)
void batch_rows_sse2(const Robot& robot, const double* constants, const Batch& batch,
                     int32_t count) {
    evaluate_lane_rows<Sse2>(robot, constants, batch, count);
}

Singular batch_rows_sse2(const Robot& robot, const double* constants, const TermBatch& batch,
                         int32_t count) {
    return evaluate_lane_term_rows<Sse2>(robot, constants, batch, count);
}

Singular batch_rows_sse2(const Robot& robot, const double* constants, const DerivativeBatch& batch,
                         int32_t count) {
    return evaluate_lane_derivative_rows<Sse2>(robot, constants, batch, count);
}
#else  // no such registers: batch_path_available says so, and this is never called
void batch_rows_sse2(const Robot&, const double*, const Batch&, int32_t) {}
Singular batch_rows_sse2(const Robot&, const double*, const TermBatch&, int32_t) {
    return kNoSingular;
}
Singular batch_rows_sse2(const Robot&, const double*, const DerivativeBatch&, int32_t) {
    return kNoSingular;
}
#endif

}  // namespace vandra
