/*
 * Rows of a batch, once over the element type T: for each group of Lanes<T>::kWidth consecutive
 * samples, every link's frame as the vandra command sets it, then the sweeps, with the drive
 * terms or without. The scalar path (T double) keeps frames and state in the robot's Link records,
 * so that each sample is exactly rot_mat for every link and then newton_euler; a lane path keeps
 * them in a LinkState block of its own. Private to libVandra, internal linkage throughout (see
 * vect_inline.h).
 */
#ifndef VANDRA_NE_ROWS_H
#define VANDRA_NE_ROWS_H

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "lanes.h"
#include "link_frame.h"
#include "ne_batch.h"
#include "ne_kernel.h"
#include "vandra.h"

namespace vandra {
namespace {

inline FixedTrig fixed_trig_of(const Link& link) {
    return FixedTrig{std::sin(link.alpha), std::cos(link.alpha), std::sin(link.theta),
                     std::cos(link.theta)};
}

/* The links' fixed sines and cosines in table, or null for a robot longer than the table: they are
 * then computed for every sample. */
inline const FixedTrig* fixed_trig_table(const Robot& robot, FixedTrig (&table)[kMaxLaneLinks]) {
    if (robot.n_links > kMaxLaneLinks) {
        return nullptr;
    }
    for (int32_t k = 0; k < robot.n_links; ++k) {
        table[k] = fixed_trig_of(robot.links[k]);
    }
    return table;
}

/* Every link's frame for the samples at q[k*stride] (joint k) and on: a revolute link from
 * theta = q_offset + q with its own d, any other link from its own theta with d = q + q_offset;
 * with kKeepLocked, a link whose joint is neither revolute nor prismatic keeps its frame, as
 * vandra_set_frames leaves it. fixed is the links' fixed sines and cosines, or null to compute
 * them here. */
template <class T, class S, bool kKeepLocked = false>
inline void set_sample_frames(const Robot& robot, S* state, const FixedTrig* fixed, const double* q,
                              std::ptrdiff_t stride) {
    constexpr int kWidth = Lanes<T>::kWidth;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        const Link& link = robot.links[k];
        if (kKeepLocked && link.joint_type != 0 && link.joint_type != 1) {
            continue;
        }
        const FixedTrig trig = fixed ? fixed[k] : fixed_trig_of(link);
        const double* coordinate = q + static_cast<std::ptrdiff_t>(k) * stride;
        if (link.joint_type == 0) {
            double sin_theta[kWidth];
            double cos_theta[kWidth];
            for (int lane = 0; lane < kWidth; ++lane) {
                const double theta = link.q_offset + coordinate[lane];
                sin_theta[lane] = std::sin(theta);
                cos_theta[lane] = std::cos(theta);
            }
            set_frame<T>(state[k], Lanes<T>::load(sin_theta), Lanes<T>::load(cos_theta),
                         T(trig.sin_alpha), T(trig.cos_alpha), T(link.d), T(link.a), robot.dh_type);
        } else {
            const T d = Lanes<T>::load(coordinate) + T(link.q_offset);
            set_frame<T>(state[k], T(trig.sin_theta), T(trig.cos_theta), T(trig.sin_alpha),
                         T(trig.cos_alpha), d, T(link.a), robot.dh_type);
        }
    }
}

/* Row j of a matrix that may be absent (null). */
inline const double* row_or_null(const double* matrix, int32_t j) {
    return matrix != nullptr ? matrix + j : nullptr;
}

/* Samples begin .. end-1, in groups of the width; a partial group at the end is left out. */
template <class T, class S>
inline void evaluate_rows(const Robot& robot, S* state, const FixedTrig* fixed, const Batch& batch,
                          int32_t begin, int32_t end) {
    constexpr int kWidth = Lanes<T>::kWidth;
    const std::ptrdiff_t stride = batch.samples;
    for (int32_t j = begin; end - j >= kWidth; j += kWidth) {
        if (batch.keep_locked_frames) {
            set_sample_frames<T, S, true>(robot, state, fixed, batch.q + j, stride);
        } else {
            set_sample_frames<T, S>(robot, state, fixed, batch.q + j, stride);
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
inline void evaluate_lane_rows(const Robot& robot, const FixedTrig* fixed, const Batch& batch,
                               int32_t count) {
    LinkState<T> state[kMaxLaneLinks];
    evaluate_rows<T>(robot, state, fixed, batch, 0, count);
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_NE_ROWS_H */
