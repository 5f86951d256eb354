// The batches of the derivatives and the regressor: the path that the processor supports, the
// frame constants once per call, the lanes for as many whole groups as there are,
// and the samples left over (or all of them, for a robot that the lanes do not take) one at a
// time in the caller's work area.
#include <cstdint>

#include "batch/batch.h"
#include "batch/derivative_batch.h"
#include "batch/derivative_rows.h"
#include "vandra.h"
#include "vandra_derivatives.h"

namespace vandra {
namespace {

Singular on_best_path(Robot* robot, const DerivativeBatch& batch) {
    return derivative_batch_on(best_batch_path(), robot, batch);
}

}  // namespace

int32_t derivative_lane_samples(BatchPath path, const Robot& robot, int32_t samples) {
    return robot.n_links <= kMaxDerivativeLaneLinks ? lane_samples(path, robot, samples) : 0;
}

Singular derivative_batch_on(BatchPath path, Robot* robot, const DerivativeBatch& batch) {
    const int32_t n = robot->n_links;
    if (n <= 0 || batch.samples <= 0) {
        return kNoSingular;
    }
    const int32_t on_lanes = derivative_lane_samples(path, *robot, batch.samples);
    return on_lanes_then_scalar(
        path, robot, batch, on_lanes, [&](const double* constants, int32_t done) {
            const DerivativeScratch<double> w = derivative_scratch_in<double>(batch.work, n);
            return derivative_rows<double>(*robot, robot->links, constants, batch, done,
                                           batch.samples, w);
        });
}

}  // namespace vandra

void vandra_id_derivatives_batch(Robot* robot, const double* q, const double* qd, const double* qdd,
                                 int32_t samples, double* dtau_dq, double* dtau_dqd, void* work) {
    using vandra::Derivative;
    vandra::on_best_path(
        robot, {Derivative::kInverse, q, qd, qdd, samples, {dtau_dq, dtau_dqd, nullptr}, work});
}

int32_t vandra_fd_derivatives_batch(Robot* robot, const double* q, const double* qd,
                                    const double* tau, int32_t samples, double* dqdd_dq,
                                    double* dqdd_dqd, double* minv, void* work, int32_t* joint) {
    using vandra::Derivative;
    const vandra::Singular found = vandra::on_best_path(
        robot, {Derivative::kForward, q, qd, tau, samples, {dqdd_dq, dqdd_dqd, minv}, work});
    if (found.sample < 0) {
        return 0;
    }
    if (joint != nullptr) {
        *joint = found.joint + 1;
    }
    return found.sample + 1;
}

void vandra_regressor_batch(Robot* robot, const double* q, const double* qd, const double* qdd,
                            int32_t samples, double* Y, void* work) {
    using vandra::Derivative;
    vandra::on_best_path(
        robot, {Derivative::kRegressor, q, qd, qdd, samples, {Y, nullptr, nullptr}, work});
}
