// The terms of the equation of motion in joint space and the forward dynamics:
//     newton_euler(q, qd, qdd) = M(q) qdd + C(q, qd) qd + g(q) + f(qd).
// M by the composite-rigid-body algorithm on the link frames; the other terms by the Newton-Euler
// sweeps themselves, in the caller's work area, so that they agree with newton_euler by
// construction. The kernels (kernels/) are those of the batches, on doubles.
#include <cstddef>
#include <new>

#include "kernels/drives.h"
#include "kernels/forward_dynamics.h"
#include "kernels/ldlt.h"
#include "kernels/mass_matrix.h"
#include "kernels/newton_euler.h"
#include "kernels/sinks.h"
#include "kernels/work_area.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

std::ptrdiff_t at(int32_t i, int32_t stride) {
    return static_cast<std::ptrdiff_t>(i) * stride;
}

void gather(double* out, const double* in, int32_t n, int32_t stride) {
    for (int32_t i = 0; i < n; ++i) {
        out[i] = in[at(i, stride)];
    }
}

void scatter(double* out, const double* in, int32_t n, int32_t stride) {
    for (int32_t i = 0; i < n; ++i) {
        out[at(i, stride)] = in[i];
    }
}

void fill_zero(double* out, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        out[i] = 0.0;
    }
}

}  // namespace
}  // namespace vandra

size_t vandra_workspace_size(int32_t n_links) {
    return vandra::work_bytes(n_links);
}

void vandra_mass_matrix(const Robot* robot, double* M, int32_t ld) {
    using namespace vandra;
    mass_matrix<double>(*robot, robot->links, BlockSink<double>{M, 0}, ld);
}

void vandra_gravity_torque(Robot* robot, double* tau, int32_t stride, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    double* zeros = work_values(work, n);
    double* packed = zeros + n;
    fill_zero(zeros, n);
    newton_euler(robot, packed, zeros, zeros, nullptr, 1);
    scatter(tau, packed, n, stride);
}

// The sweeps without the drive terms at zero acceleration and zero gravity, on copies of the
// link records as their state, so that the robot is not changed.
void vandra_velocity_product(const Robot* robot, double* tau, const double* qd, int32_t stride,
                             void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    Link* copies = work_links(work);
    double* packed_qd = work_values(work, n);
    double* packed = packed_qd + n;
    gather(packed_qd, qd, n, stride);
    for (int32_t i = 0; i < n; ++i) {
        new (&copies[i]) Link(robot->links[i]);  // its frame, for the sweeps' state
    }
    Vect no_gravity{0.0, 0.0, 0.0};
    const Robot bare{n, &no_gravity, robot->dh_type, robot->links};
    newton_euler_sweeps<false, double>(bare, copies, packed, packed_qd, nullptr, nullptr, 1);
    scatter(tau, packed, n, stride);
}

void vandra_friction_torque(const Robot* robot, double* tau, const double* qd, int32_t stride) {
    using namespace vandra;
    for (int32_t i = 0; i < robot->n_links; ++i) {
        tau[at(i, stride)] = friction_torque(robot->links[i], qd[at(i, stride)]);
    }
}

int32_t vandra_forward_dynamics(Robot* robot, double* qdd, const double* qd, const double* tau,
                                const double* fext, int32_t stride, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return 0;
    }
    const ForwardScratch<double> scratch = forward_scratch_in(work_values(work, n), n);
    return forward_dynamics<double>(*robot, robot->links, scratch, qd, tau, fext, stride, qdd,
                                    StopAtFailedPivot{});
}
