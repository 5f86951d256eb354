// The batches of the derivatives and the regressor: the path that the processor supports, the
// frame constants once per call, the lanes for as many whole groups as there are,
// and the samples left over (or all of them, for a robot that the lanes do not take) one at a
// time in the caller's work area.
#include <cstddef>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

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

namespace {

constexpr std::size_t kPageBytes = 4096;
constexpr std::size_t kStretchBytes = 128 * 1024;

std::size_t block_bytes(int32_t n_links) {
    return static_cast<std::size_t>(n_links) * static_cast<std::size_t>(n_links) * sizeof(double);
}

}  // namespace

int32_t mapped_stretch(const DerivativeBatch& batch, int32_t n_links, int32_t width) {
    if (batch.kind == Derivative::kRegressor || n_links <= 0) {
        return 0;
    }
    const std::size_t samples = kStretchBytes / block_bytes(n_links);
    const std::size_t whole = samples - samples % static_cast<std::size_t>(width);
    return whole > 0 ? static_cast<int32_t>(whole) : width;
}

void map_result_pages(const DerivativeBatch& batch, int32_t n_links, int32_t begin, int32_t end) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::size_t bytes = block_bytes(n_links);
    for (double* out : batch.out) {
        if (out == nullptr) {
            continue;
        }
        // Only pages that lie wholly within the results: the system is never asked about memory
        // that is not the caller's, and the pages at the ends take their faults as usual.
        const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(out) + begin * bytes;
        const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(out) + end * bytes;
        const std::uintptr_t from = (first + kPageBytes - 1) & ~std::uintptr_t{kPageBytes - 1};
        const std::uintptr_t to = last & ~std::uintptr_t{kPageBytes - 1};
        // Memory in use already (a caller's buffer written before) is left as it is: the request
        // would cost a walk of its pages, some 0.1 us each. The stretch's first page tells.
        unsigned char mapped = 1;
        if (to > from && mincore(reinterpret_cast<void*>(from), kPageBytes, &mapped) == 0 &&
            (mapped & 1) == 0) {
            // A system without the request refuses it, and the rows' writes map the pages.
            madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
        }
    }
#else
    (void)batch;
    (void)n_links;
    (void)begin;
    (void)end;
#endif
}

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
