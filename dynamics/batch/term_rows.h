/*
 * Rows of a batch of the joint-space terms and the kinematics, once over the element type T: for
 * each group of Lanes<T>::kWidth consecutive samples, every link's frame as the vandra command sets
 * it (set_sample_frames), then the quantity's kernel (kernels/), its results put into each
 * sample's block of the output. The scalar path (T double) keeps frames and state in the robot's
 * Link records, so that each sample is exactly vandra_set_frames and the per-sample function; a
 * lane path keeps them in a LinkState block of its own.
 * Private to libVandra, internal linkage throughout (see kernels/vec3.h).
 */
#ifndef VANDRA_BATCH_TERM_ROWS_H
#define VANDRA_BATCH_TERM_ROWS_H

#include <cstddef>
#include <cstdint>

#include "batch/batch.h"
#include "kernels/forward_dynamics.h"
#include "kernels/jacobian.h"
#include "kernels/lanes.h"
#include "kernels/ldlt.h"
#include "kernels/link_frame.h"
#include "kernels/link_state.h"
#include "kernels/mass_matrix.h"
#include "kernels/poses.h"
#include "kernels/sinks.h"
#include "kernels/work_area.h"
#include "vandra.h"

namespace vandra {
namespace {

/* Samples begin .. end-1 in groups of the width (a partial group at the end is left out): the
 * frames of each group as vandra_set_frames sets them, then body(j) for its first sample j,
 * until body returns false. */
template <class T, class S, class Body>
inline void for_each_group(const Robot& robot, S* state, const double* constants,
                           const TermBatch& batch, int32_t begin, int32_t end, const Body& body) {
    constexpr int kWidth = Lanes<T>::kWidth;
    for (int32_t j = begin; end - j >= kWidth; j += kWidth) {
        set_sample_frames<T, S, true>(robot, state, constants, batch.q + j, batch.samples);
        if (!body(j)) {
            return;
        }
    }
}

/* The first lane of a group whose factorisation fails at a pivot that KeepPivots kept, and its
 * joint; kNoSingular when every lane went through. */
template <class T>
inline Singular first_singular_lane(const T* diagonals, const T* pivots, T floor, int32_t n,
                                    int32_t first_sample) {
    constexpr int kWidth = Lanes<T>::kWidth;
    double floors[kWidth];
    Lanes<T>::spill(floors, floor);
    double diagonal[kWidth];
    double pivot[kWidth];
    Singular found = kNoSingular;
    for (int32_t j = 0; j < n; ++j) {
        Lanes<T>::spill(diagonal, diagonals[j]);
        Lanes<T>::spill(pivot, pivots[j]);
        for (int lane = 0; lane < kWidth; ++lane) {
            const bool earlier = found.sample < 0 || first_sample + lane < found.sample;
            if (earlier && pivot_fails(diagonal[lane], pivot[lane], floors[lane])) {
                found = Singular{first_sample + lane, j};
            }
        }
    }
    return found;
}

/* The forward dynamics of the lanes' groups, with the working values in a local block. */
template <class T>
inline Singular forward_lane_rows(const Robot& robot, LinkState<T>* state, const double* constants,
                                  const TermBatch& batch, int32_t count) {
    constexpr int kWidth = Lanes<T>::kWidth;
    T M[kMaxLaneLinks * kMaxLaneLinks];
    T rhs[kMaxLaneLinks];
    T inverse_d[kMaxLaneLinks];
    T row_d[kMaxLaneLinks];
    T diagonals[kMaxLaneLinks];
    T pivots[kMaxLaneLinks];
    T floor = T(0.0);
    double qd[kMaxLaneLinks * kWidth];
    double h[kMaxLaneLinks * kWidth];
    const ForwardScratch<T> scratch{M, rhs, inverse_d, row_d, qd, h};
    const KeepPivots<T> keep{diagonals, pivots, &floor};
    const std::ptrdiff_t stride = batch.samples;
    Singular found = kNoSingular;
    for_each_group<T>(robot, state, constants, batch, 0, count, [&](int32_t j) {
        forward_dynamics<T>(robot, state, scratch, batch.qd + j, batch.tau + j, batch.fext, stride,
                            batch.out + j, keep);
        found = first_singular_lane<T>(diagonals, pivots, floor, robot.n_links, j);
        return found.sample < 0;
    });
    return found;
}

/* The same on the scalar path, one sample at a time, with the working values in the caller's
 * work area; the factorisation stops where the sample has no acceleration. */
inline Singular forward_scalar_rows(const Robot& robot, Link* state, const double* constants,
                                    const TermBatch& batch, int32_t begin, int32_t end) {
    const ForwardScratch<double> scratch =
        forward_scratch_in(work_values(batch.work, robot.n_links), robot.n_links);
    const std::ptrdiff_t stride = batch.samples;
    Singular found = kNoSingular;
    for_each_group<double>(robot, state, constants, batch, begin, end, [&](int32_t j) {
        const int32_t stopped =
            forward_dynamics<double>(robot, state, scratch, batch.qd + j, batch.tau + j, batch.fext,
                                     stride, batch.out + j, StopAtFailedPivot{});
        if (stopped != 0) {
            found = Singular{j, stopped - 1};
        }
        return stopped == 0;
    });
    return found;
}

/* The Jacobian of each sample of a group: on the scalar path straight into its block, on the
 * lanes through a local block of columns put into each sample's block afterwards. */
template <class T, class S>
inline void jacobian_group(const Robot& robot, const S* state, const TermBatch& batch, int32_t j,
                           T* local) {
    const std::ptrdiff_t block = 6 * static_cast<std::ptrdiff_t>(robot.n_links);
    double* out = batch.out + j * block;
    if constexpr (Lanes<T>::kWidth == 1) {
        jacobian<T>(robot, state, out, 6, batch.frame);
    } else {
        jacobian<T>(robot, state, local, 6, batch.frame);
        for (std::ptrdiff_t e = 0; e < block; ++e) {
            Lanes<T>::scatter(out + e, block, local[e]);
        }
    }
}

/* Every quantity but the forward dynamics: samples begin .. end-1 in groups of the width. local:
 * 6 * n_links values, for the Jacobian on the lanes. */
template <class T, class S>
inline void kinematic_rows(const Robot& robot, S* state, const double* constants,
                           const TermBatch& batch, int32_t begin, int32_t end, T* local) {
    const std::ptrdiff_t n = robot.n_links;
    for_each_group<T>(robot, state, constants, batch, begin, end, [&](int32_t j) {
        switch (batch.term) {
            case Term::kMassMatrix:
                mass_matrix<T>(robot, state, BlockSink<T>{batch.out + j * n * n, n * n}, n);
                break;
            case Term::kToolPose:
                tool_pose<T>(robot, state, BlockSink<T>{batch.out + j * 16, 16});
                break;
            case Term::kLinkPoses:
                link_poses<T>(robot, state, BlockSink<T>{batch.out + j * 16 * n, 16 * n});
                break;
            case Term::kJacobian:
                jacobian_group<T>(robot, state, batch, j, local);
                break;
            case Term::kForwardDynamics:
                break;
        }
        return true;
    });
}

/* The lane paths' rows: samples 0 .. count-1, frames and state in a local block. */
template <class T>
inline Singular evaluate_lane_term_rows(const Robot& robot, const double* constants,
                                        const TermBatch& batch, int32_t count) {
    LinkState<T> state[kMaxLaneLinks];
    if (batch.term == Term::kForwardDynamics) {
        return forward_lane_rows<T>(robot, state, constants, batch, count);
    }
    T local[6 * kMaxLaneLinks];
    kinematic_rows<T>(robot, state, constants, batch, 0, count, local);
    return kNoSingular;
}

}  // namespace
}  // namespace vandra

#endif /* VANDRA_BATCH_TERM_ROWS_H */
