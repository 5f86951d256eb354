/*
 * Rows of a batch of derivatives or regressors, once over the element type T: for each group of
 * Lanes<T>::kWidth consecutive samples, every link's frame as vandra_set_frames sets it, then the
 * kernel (id_derivatives.h, fd_derivatives.h, regressor.h), its results put into each sample's
 * block of the output. The scalar path (T double) keeps frames and state in the robot's Link
 * records and its working values in the caller's work area, so that each sample is exactly
 * vandra_set_frames and the per-sample function; a lane path keeps them on its stack.
 * Private to libVandra, internal linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_BATCH_DERIVATIVE_ROWS_H
#define VANDRA_BATCH_DERIVATIVE_ROWS_H

#include <cstddef>
#include <cstdint>

#include "batch/batch.h"
#include "batch/derivative_batch.h"
#include "batch/term_rows.h"
#include "kernels/fd_derivatives.h"
#include "kernels/id_derivatives.h"
#include "kernels/lanes.h"
#include "kernels/ldlt.h"
#include "kernels/link_frame.h"
#include "kernels/link_state.h"
#include "kernels/regressor.h"
#include "kernels/sinks.h"
#include "vandra.h"

namespace vandra {
namespace {

/* Every working value of the three kernels for one group; the inverse derivatives and the
 * regressor use the forward scratch's terms and lane velocities and accelerations. The lanes keep
 * each joint's diagonal element and pivot of the factorisation to judge the lanes by afterwards. */
template <class T>
struct DerivativeScratch {
    FdScratch<T> fd;
    RegressorScratch<T> regressor;
    T* diagonals;
    T* pivots;
    T* floor;
};

/* Lane values per joint beside the records and the two n x n blocks. */
constexpr std::size_t kScratchValuesPerJoint = 17;

/* Bytes of the working values of an n-link robot, in the order derivative_scratch_in lays them
 * out, every one of them aligned for T. */
template <class T>
constexpr std::size_t derivative_scratch_bytes(int32_t n) {
    const std::size_t k = n > 0 ? static_cast<std::size_t>(n) : 0;
    return k * sizeof(JointTerms<T>) + k * sizeof(Spatial<T>) +
           (2 * k * k + kScratchValuesPerJoint * k + 1) * sizeof(T);
}

/* The working values in a block of derivative_scratch_bytes<T>(n) bytes aligned for T. */
template <class T>
inline DerivativeScratch<T> derivative_scratch_in(void* block, int32_t n) {
    const std::size_t k = n > 0 ? static_cast<std::size_t>(n) : 0;
    auto* terms = static_cast<JointTerms<T>*>(block);
    auto* axes = reinterpret_cast<Spatial<T>*>(terms + k);
    T* values = reinterpret_cast<T*>(axes + k);
    auto take = [&values](std::size_t count) {
        T* taken = values;
        values += count;
        return taken;
    };
    DerivativeScratch<T> w;
    w.fd.terms = terms;
    w.regressor.axes = axes;
    w.fd.M = take(k * k);
    w.fd.inverse_d = take(k);
    w.fd.row_d = take(k);
    w.fd.columns = take(k * k);
    w.fd.qd = take(k);
    w.fd.tau = take(k);
    w.fd.qdd = take(k);
    w.regressor.coefficients = take(kInertialParameters * k);
    w.diagonals = take(k);
    w.pivots = take(k);
    w.floor = take(1);
    return w;
}

/* Sample j's block of a result that may be absent. */
template <class T>
inline BlockSink<T> block_of(double* out, std::ptrdiff_t offset, std::ptrdiff_t lane_step) {
    return BlockSink<T>{out != nullptr ? out + offset : nullptr, lane_step};
}

template <class T>
inline const BlockSink<T>* present(const BlockSink<T>& sink) {
    return sink.base != nullptr ? &sink : nullptr;
}

/* The forward derivatives of the group at sample j: the first singular sample, or kNoSingular. */
template <class T, class S>
inline Singular forward_derivative_group(const Robot& robot, S* state, const DerivativeBatch& batch,
                                         int32_t j, const DerivativeScratch<T>& w) {
    const std::ptrdiff_t block = static_cast<std::ptrdiff_t>(robot.n_links) * robot.n_links;
    const BlockSink<T> sinks[3] = {block_of<T>(batch.out[0], j * block, block),
                                   block_of<T>(batch.out[1], j * block, block),
                                   block_of<T>(batch.out[2], j * block, block)};
    const FdOutputs<BlockSink<T>> out{present(sinks[0]), present(sinks[1]), present(sinks[2]),
                                      robot.n_links};
    const double* qd = batch.qd + j;
    const double* tau = batch.third + j;
    if constexpr (Lanes<T>::kWidth == 1) {
        const int32_t stopped =
            fd_derivatives<T>(robot, state, w.fd, qd, tau, batch.samples, out, StopAtFailedPivot{});
        return stopped != 0 ? Singular{j, stopped - 1} : kNoSingular;
    } else {
        const KeepPivots<T> keep{w.diagonals, w.pivots, w.floor};
        fd_derivatives<T>(robot, state, w.fd, qd, tau, batch.samples, out, keep);
        return first_singular_lane<T>(w.diagonals, w.pivots, *w.floor, robot.n_links, j);
    }
}

/* Samples begin .. end-1 in groups of the width (a partial group at the end is left out); the
 * forward derivatives stop at the first group with a singular mass matrix. */
template <class T, class S>
inline Singular derivative_rows(const Robot& robot, S* state, const double* constants,
                                const DerivativeBatch& batch, int32_t begin, int32_t end,
                                const DerivativeScratch<T>& w) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const std::ptrdiff_t stride = batch.samples;
    const std::ptrdiff_t n = robot.n_links;
    for (int32_t j = begin; end - j >= kWidth; j += kWidth) {
        set_sample_frames<T, S, true>(robot, state, constants, batch.q + j, stride);
        if (batch.kind == Derivative::kForward) {
            const Singular found = forward_derivative_group<T>(robot, state, batch, j, w);
            if (found.sample >= 0) {
                return found;
            }
            continue;
        }
        for (std::ptrdiff_t i = 0; i < n; ++i) {
            w.fd.qd[i] = Lanes<T>::load(batch.qd + j + i * stride);
            w.fd.qdd[i] = Lanes<T>::load(batch.third + j + i * stride);
        }
        if (batch.kind == Derivative::kInverse) {
            id_derivative_sweeps<T>(robot, state, w.fd.terms, w.fd.qd, w.fd.qdd);
            const BlockSink<T> dq = block_of<T>(batch.out[0], j * n * n, n * n);
            const BlockSink<T> dqd = block_of<T>(batch.out[1], j * n * n, n * n);
            write_id_derivatives<T>(robot, w.fd.terms, present(dq), present(dqd), n);
        } else if (batch.out[0] != nullptr) {
            regressor_rows<T>(robot, state, w.regressor, w.fd.qd, w.fd.qdd,
                              BlockSink<T>{batch.out[0] + j * n, n}, stride * n);
        }
    }
    return kNoSingular;
}

/* The lane paths' rows: samples 0 .. count-1, frames, state and working values on the stack,
 * in stretches whose results' pages are mapped just before the rows write them. */
template <class T>
inline Singular evaluate_lane_derivative_rows(const Robot& robot, const double* constants,
                                              const DerivativeBatch& batch, int32_t count) {
    LinkState<T> state[kMaxDerivativeLaneLinks];
    alignas(T) unsigned char block[derivative_scratch_bytes<T>(kMaxDerivativeLaneLinks)];
    const DerivativeScratch<T> w = derivative_scratch_in<T>(block, robot.n_links);
    const int32_t stretch = mapped_stretch(batch, robot.n_links, Lanes<T>::kWidth);
    if (stretch == 0) {
        return derivative_rows<T>(robot, state, constants, batch, 0, count, w);
    }
    for (int32_t begin = 0; begin < count; begin += stretch) {
        const int32_t end = count - begin > stretch ? begin + stretch : count;
        map_result_pages(batch, robot.n_links, begin, end);
        const Singular found = derivative_rows<T>(robot, state, constants, batch, begin, end, w);
        if (found.sample >= 0) {
            return found;
        }
    }
    return kNoSingular;
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_BATCH_DERIVATIVE_ROWS_H */
