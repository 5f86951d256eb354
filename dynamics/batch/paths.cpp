// The instruction-set paths of the batches: which the processor has, how many lanes each gives,
// which robots the lanes take, and the frame constants that every path reads, once per call.
#include <cstddef>
#include <cstdint>

#include "batch/batch.h"
#include "kernels/link_frame.h"
#include "kernels/link_state.h"
#include "vandra.h"

namespace vandra {

int32_t lane_width(BatchPath path) {
    switch (path) {
        case BatchPath::kAvx2:
            return 4;
        case BatchPath::kSse2:
            return 2;
        default:
            return 0;
    }
}

// The links must all get a frame from set_sample_frames, and the frames and state must fit the
// lanes' local block.
bool lanes_take(const Robot& robot) {
    if (robot.n_links <= 0 || robot.n_links > kMaxLaneLinks) {
        return false;
    }
    if (robot.dh_type != 0 && robot.dh_type != 1) {
        return false;
    }
    for (int32_t k = 0; k < robot.n_links; ++k) {
        if (joint_of(robot.links[k]) == Joint::kLocked) {
            return false;
        }
    }
    return true;
}

int32_t lane_samples(BatchPath path, const Robot& robot, int32_t samples) {
    const int32_t width = lane_width(path);
    if (width == 0 || !batch_path_available(path) || !lanes_take(robot)) {
        return 0;
    }
    return samples - samples % width;
}

bool batch_path_available(BatchPath path) {
    switch (path) {
        case BatchPath::kScalar:
            return true;
#if defined(__x86_64__)
        case BatchPath::kSse2:
            return true;  // the baseline of the architecture
        case BatchPath::kAvx2:
            return __builtin_cpu_supports("avx2");
#endif
        default:
            return false;
    }
}

BatchPath best_batch_path() {
    if (batch_path_available(BatchPath::kAvx2)) {
        return BatchPath::kAvx2;
    }
    if (batch_path_available(BatchPath::kSse2)) {
        return BatchPath::kSse2;
    }
    return BatchPath::kScalar;
}

const double* frame_constants_table(const Robot& robot, double (&table)[kFrameConstantsSize]) {
    if (robot.n_links > kMaxLaneLinks) {
        return nullptr;
    }
    for (int32_t k = 0; k < robot.n_links; ++k) {
        frame_constants_of(robot.links[k], table + static_cast<std::ptrdiff_t>(k) *
                                                       VANDRA_FRAME_CONSTANTS_PER_LINK);
    }
    return table;
}

}  // namespace vandra
