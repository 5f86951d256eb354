// The derivatives of the dynamics and the regressor of one sample: the kernels of
// dynamics/kernels (id_derivatives.h, fd_derivatives.h, regressor.h) on doubles, with the frames
// and state in the robot's own link records and the working values in the caller's work area, as
// the batches' scalar path runs them.
#include <cstddef>
#include <cstdint>

#include "batch/derivative_rows.h"
#include "kernels/fd_derivatives.h"
#include "kernels/id_derivatives.h"
#include "kernels/ldlt.h"
#include "kernels/regressor.h"
#include "kernels/sinks.h"
#include "vandra_derivatives.h"

namespace vandra {
namespace {

void gather(double* out, const double* in, int32_t n, int32_t stride) {
    for (int32_t i = 0; i < n; ++i) {
        out[i] = in[static_cast<std::ptrdiff_t>(i) * stride];
    }
}

const BlockSink<double>* present_sink(const BlockSink<double>& sink) {
    return sink.base != nullptr ? &sink : nullptr;
}

}  // namespace
}  // namespace vandra

size_t vandra_derivatives_workspace_size(int32_t n_links) {
    return n_links > 0 ? vandra::derivative_scratch_bytes<double>(n_links) : 0;
}

void vandra_id_derivatives(const Robot* robot, const double* qd, const double* qdd, int32_t stride,
                           double* dtau_dq, double* dtau_dqd, int32_t ld, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    const DerivativeScratch<double> w = derivative_scratch_in<double>(work, n);
    gather(w.fd.qd, qd, n, stride);
    gather(w.fd.qdd, qdd, n, stride);
    id_derivative_sweeps<double>(*robot, robot->links, w.fd.terms, w.fd.qd, w.fd.qdd);
    const BlockSink<double> dq{dtau_dq, 0};
    const BlockSink<double> dqd{dtau_dqd, 0};
    write_id_derivatives<double>(*robot, w.fd.terms, present_sink(dq), present_sink(dqd), ld);
}

int32_t vandra_fd_derivatives(Robot* robot, const double* qd, const double* tau, int32_t stride,
                              double* dqdd_dq, double* dqdd_dqd, double* minv, int32_t ld,
                              void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return 0;
    }
    const DerivativeScratch<double> w = derivative_scratch_in<double>(work, n);
    const BlockSink<double> sinks[3] = {{dqdd_dq, 0}, {dqdd_dqd, 0}, {minv, 0}};
    const FdOutputs<BlockSink<double>> out{present_sink(sinks[0]), present_sink(sinks[1]),
                                           present_sink(sinks[2]), ld};
    return fd_derivatives<double>(*robot, robot->links, w.fd, qd, tau, stride, out,
                                  StopAtFailedPivot{});
}

void vandra_regressor(Robot* robot, const double* qd, const double* qdd, int32_t stride, double* Y,
                      int32_t ld, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0 || Y == nullptr) {
        return;
    }
    const DerivativeScratch<double> w = derivative_scratch_in<double>(work, n);
    gather(w.fd.qd, qd, n, stride);
    gather(w.fd.qdd, qdd, n, stride);
    regressor_rows<double>(*robot, robot->links, w.regressor, w.fd.qd, w.fd.qdd,
                           BlockSink<double>{Y, 0}, ld);
}
