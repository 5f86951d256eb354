// The batch rows four samples at a time, in AVX2 registers. This unit alone is compiled for
// AVX2 (without FMA: every product is rounded before it is added) and is only called once the
// processor has been found to support it; everything it uses from the headers has internal
// linkage, so no other unit can end up with its code.
#include "batch/batch.h"
#include "batch/derivative_batch.h"
#include "batch/derivative_rows.h"
#include "batch/newton_euler_rows.h"
#include "batch/term_rows.h"

#if defined(__FMA__)
#error "the lanes must round every product: compile this unit without FMA (-mno-fma)"
#endif

#if defined(__x86_64__) && !defined(__AVX2__)
#error "this unit is the AVX2 path: compile it with -mavx2"
#endif

namespace vandra {

#if defined(__x86_64__)
void batch_rows_avx2(const Robot& robot, const double* constants, const Batch& batch,
                     int32_t count) {
    evaluate_lane_rows<Avx2>(robot, constants, batch, count);
}

Singular batch_rows_avx2(const Robot& robot, const double* constants, const TermBatch& batch,
                         int32_t count) {
    return evaluate_lane_term_rows<Avx2>(robot, constants, batch, count);
}

Singular batch_rows_avx2(const Robot& robot, const double* constants, const DerivativeBatch& batch,
                         int32_t count) {
    return evaluate_lane_derivative_rows<Avx2>(robot, constants, batch, count);
}
#else  // no such registers: batch_path_available says so, and this is never called
void batch_rows_avx2(const Robot&, const double*, const Batch&, int32_t) {}
Singular batch_rows_avx2(const Robot&, const double*, const TermBatch&, int32_t) {
    return kNoSingular;
}
Singular batch_rows_avx2(const Robot&, const double*, const DerivativeBatch&, int32_t) {
    return kNoSingular;
}
#endif

}  // namespace vandra
