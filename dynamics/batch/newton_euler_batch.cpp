// newton_euler_batch: the path that the processor supports, the frames' fixed sines and cosines
// once per call, the lanes for as many whole groups as there are, and the samples left over
// (or all of them, for a robot that the lanes do not take) one at a time.
#include <cstdint>

#include "batch/batch.h"
#include "batch/newton_euler_rows.h"
#include "vandra.h"

namespace vandra {

namespace {

// The first count samples on the lanes of the path.
void lane_rows(BatchPath path, const Robot& robot, const double* constants, const Batch& batch,
               int32_t count) {
    switch (path) {
        case BatchPath::kAvx2:
            batch_rows_avx2(robot, constants, batch, count);
            break;
        case BatchPath::kSse2:
            batch_rows_sse2(robot, constants, batch, count);
            break;
        default:
            break;
    }
}

}  // namespace

void newton_euler_batch_on(BatchPath path, Robot* robot, const Batch& batch) {
    const int32_t n = robot->n_links;
    if (n <= 0 || batch.samples <= 0) {
        return;
    }
    double table[kFrameConstantsSize];
    const double* constants = frame_constants_table(*robot, table);
    const int32_t done = lane_samples(path, *robot, batch.samples);
    if (done > 0) {
        lane_rows(path, *robot, constants, batch, done);
    }
    evaluate_rows<double>(*robot, robot->links, constants, batch, done, batch.samples);
}

}  // namespace vandra

void newton_euler_batch(Robot* robot, const double* q, const double* qd, const double* qdd,
                        const double* fext, int32_t samples, double* tau) {
    const vandra::Batch batch{q, qd, qdd, fext, samples, tau};
    vandra::newton_euler_batch_on(vandra::best_batch_path(), robot, batch);
}
