// The terms of the equation of motion in joint space and the forward dynamics:
//     newton_euler(q, qd, qdd) = M(q) qdd + C(q, qd) qd + g(q) + f(qd).
// M by the composite-rigid-body algorithm on the link frames; the other terms by the Newton-Euler
// sweeps themselves, in the caller's work area, so that they agree with newton_euler by
// construction. The kernels (terms_kernel.h, ne_kernel.h) are those of the batches, on doubles.
#include <cmath>
#include <cstddef>
#include <new>

#include "ne_kernel.h"
#include "terms_kernel.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

// ---- Work area -------------------------------------------------------------------------------

// The caller's work area: a copy of the link records, then doubles.
struct Workspace {
    Link* links;
    double* values;  // n * n + 5 * n
};

std::size_t link_count(int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t links_bytes(int32_t n) {
    return link_count(n) * sizeof(Link);
}

std::size_t values_count(int32_t n) {
    const std::size_t count = link_count(n);
    return count * count + 5 * count;
}

Workspace workspace_of(void* work, int32_t n) {
    char* bytes = static_cast<char*>(work);
    return Workspace{reinterpret_cast<Link*>(bytes),
                     reinterpret_cast<double*>(bytes + links_bytes(n))};
}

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
    using namespace vandra;
    return links_bytes(n_links) + values_count(n_links) * sizeof(double);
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
    double* zeros = workspace_of(work, n).values;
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
    const Workspace ws = workspace_of(work, n);
    double* packed_qd = ws.values;
    double* packed = packed_qd + n;
    gather(packed_qd, qd, n, stride);
    for (int32_t i = 0; i < n; ++i) {
        new (&ws.links[i]) Link(robot->links[i]);  // its frame, for the sweeps' state
    }
    Vect no_gravity{0.0, 0.0, 0.0};
    const Robot bare{n, &no_gravity, robot->dh_type, robot->links};
    newton_euler_sweeps<false, double>(bare, ws.links, packed, packed_qd, nullptr, nullptr, 1);
    scatter(tau, packed, n, stride);
}

void vandra_friction_torque(const Robot* robot, double* tau, const double* qd, int32_t stride) {
    using namespace vandra;
    for (int32_t i = 0; i < robot->n_links; ++i) {
        const Link& link = robot->links[i];
        const double v = qd[at(i, stride)];
        const double G = link.G;
        const double c_pos = v > 0.0 ? link.Tc[0] : 0.0;
        const double c_neg = v < 0.0 ? link.Tc[1] : 0.0;  // carries its own sign
        tau[at(i, stride)] = (c_neg + c_pos) * std::fabs(G) + v * ((G * G) * link.Bm);
    }
}

int32_t vandra_forward_dynamics(Robot* robot, double* qdd, const double* qd, const double* tau,
                                const double* fext, int32_t stride, void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return 0;
    }
    const ForwardScratch<double> scratch = forward_scratch_in(workspace_of(work, n).values, n);
    return forward_dynamics_group<double>(*robot, robot->links, scratch, qd, tau, fext, stride, qdd,
                                          StopAtFailedPivot{});
}
