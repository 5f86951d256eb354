// newton_euler_batch: the path that the processor supports, the frames' fixed sines and cosines
// once per call, the lanes for as many whole groups as there are, and the samples left over
// (or all of them, for a robot that the lanes do not take) one at a time.
#include <cstdint>

#include "ne_batch.h"
#include "ne_rows.h"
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
        const int32_t type = robot.links[k].joint_type;
        if (type != 0 && type != 1) {
            return false;
        }
    }
    return true;
}

namespace {

// The first count samples on the lanes of the path.
void lane_rows(BatchPath path, const Robot& robot, const FixedTrig* fixed, const Batch& batch,
               int32_t count) {
    switch (path) {
        case BatchPath::kAvx2:
            batch_rows_avx2(robot, fixed, batch, count);
            break;
        case BatchPath::kSse2:
            batch_rows_sse2(robot, fixed, batch, count);
            break;
        default:
            break;
    }
}

}  // namespace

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

void newton_euler_batch_on(BatchPath path, Robot* robot, const Batch& batch) {
    const int32_t n = robot->n_links;
    if (n <= 0 || batch.samples <= 0) {
        return;
    }
    FixedTrig table[kMaxLaneLinks];
    const FixedTrig* fixed = fixed_trig_table(*robot, table);
    const int32_t done = lane_samples(path, *robot, batch.samples);
    if (done > 0) {
        lane_rows(path, *robot, fixed, batch, done);
    }
    evaluate_rows<double>(*robot, robot->links, fixed, batch, done, batch.samples);
}

}  // namespace vandra

void newton_euler_batch(Robot* robot, const double* q, const double* qd, const double* qdd,
                        const double* fext, int32_t samples, double* tau) {
    const vandra::Batch batch{q, qd, qdd, fext, samples, tau};
    vandra::newton_euler_batch_on(vandra::best_batch_path(), robot, batch);
}
