/*
 * Rows of a Newton-Euler batch, once over the element type T: for each group of Lanes<T>::kWidth
 * consecutive samples, every link's frame as the vandra command sets it, then the sweeps, with
 * the drive terms or without. The scalar path (T double) keeps frames and state in the robot's
 * Link records, so that each sample is exactly rot_mat for every link and then newton_euler; a
 * lane path keeps them in a LinkState block of its own. Private to libVandra, internal linkage
 * throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_BATCH_NEWTON_EULER_ROWS_H
#define VANDRA_BATCH_NEWTON_EULER_ROWS_H

#include <cstddef>
#include <cstdint>

#include "batch/batch.h"
#include "kernels/lanes.h"
#include "kernels/link_frame.h"
#include "kernels/link_state.h"
#include "kernels/newton_euler.h"
#include "vandra.h"

namespace vandra {
namespace {

/* Row j of a matrix that may be absent (null). */
inline const double* row_or_null(const double* matrix, int32_t j) {
    return matrix != nullptr ? matrix + j : nullptr;
}

/* Samples begin .. end-1, in groups of the width; a partial group at the end is left out. */
template <class T, class S>
inline void evaluate_rows(const Robot& robot, S* state, const double* constants, const Batch& batch,
                          int32_t begin, int32_t end) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const std::ptrdiff_t stride = batch.samples;
    for (int32_t j = begin; end - j >= kWidth; j += kWidth) {
        if (batch.keep_locked_frames) {
            set_sample_frames<T, S, true>(robot, state, constants, batch.q + j, stride);
        } else {
            set_sample_frames<T, S>(robot, state, constants, batch.q + j, stride);
        }
        const double* qd = row_or_null(batch.qd, j);
        const double* qdd = row_or_null(batch.qdd, j);
        if (batch.drives) {
            newton_euler_sweeps<true, T>(robot, state, batch.tau + j, qd, qdd, batch.fext, stride);
        } else {
            newton_euler_sweeps<false, T>(robot, state, batch.tau + j, qd, qdd, batch.fext, stride);
        }
    }
}

/* The lane paths' rows: frames and state in a local block. */
template <class T>
inline void evaluate_lane_rows(const Robot& robot, const double* constants, const Batch& batch,
                               int32_t count) {
    LinkState<T> state[kMaxLaneLinks];
    evaluate_rows<T>(robot, state, constants, batch, 0, count);
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_BATCH_NEWTON_EULER_ROWS_H */
