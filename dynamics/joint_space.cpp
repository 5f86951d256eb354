// The terms of the equation of motion in joint space and the forward dynamics:
//     newton_euler(q, qd, qdd) = M(q) qdd + C(q, qd) qd + g(q) + f(qd).
// M by the composite-rigid-body algorithm on the link frames; the other terms by newton_euler
// itself, in the caller's work area, so that they agree with it by construction.
#include <cmath>
#include <cstddef>
#include <new>

#include "body_math.h"
#include "vandra_dynamics.h"

namespace vandra {
namespace {

using namespace body;

// ---- Work area -------------------------------------------------------------------------------

// The caller's work area: a copy of the link records, then doubles.
struct Workspace {
    Link* links;
    double* values;  // n * n + 3 * n
};

std::size_t link_count(int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

std::size_t links_bytes(int32_t n) {
    return link_count(n) * sizeof(Link);
}

std::size_t values_count(int32_t n) {
    const std::size_t count = link_count(n);
    return count * count + 3 * count;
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

// ---- Newton-Euler without the drive terms ----------------------------------------------------

// The rigid-body part of newton_euler at velocity qd, zero acceleration and zero gravity, into
// tau (n doubles, qd likewise packed). Every drive term carries the gear ratio as a factor, so
// newton_euler on a shallow copy of the links with G = 0 leaves exactly the rigid-body torques.
void velocity_terms(const Robot& robot, double* tau, const double* qd, Link* copies,
                    double* zeros) {
    const int32_t n = robot.n_links;
    for (int32_t i = 0; i < n; ++i) {
        Link* copy = new (&copies[i]) Link(robot.links[i]);
        copy->G = 0.0;
    }
    Vect no_gravity{0.0, 0.0, 0.0};
    Robot bare{n, &no_gravity, robot.dh_type, copies};
    fill_zero(zeros, n);
    newton_euler(&bare, tau, qd, zeros, nullptr, 1);
}

// ---- Mass matrix -----------------------------------------------------------------------------

// Joint i's frame is the one in which its axis is z through the origin: link frame i-1 (the base
// for i = 0) in the standard convention, link frame i in the modified one. Both sweeps below keep
// the composite body of links i .. n-1 in joint i's frame.

// A body or a wrench from link frame i to frame i-1. disp is in link i's own frame in the
// standard convention, so the origin moves first; in the modified convention it is in the
// previous frame, so the axes turn first.
Inertia to_previous_standard(const Link& link, const Inertia& body) {
    return rotated(link.rot, shifted(body, -link.disp));
}

Inertia to_previous_modified(const Link& link, const Inertia& body) {
    return shifted(rotated(link.rot, body), -link.disp);
}

Wrench to_previous_standard(const Link& link, const Wrench& w) {
    return {times(link.rot, w.f), times(link.rot, w.n + cross(link.disp, w.f))};
}

Wrench to_previous_modified(const Link& link, const Wrench& w) {
    const Vect f = times(link.rot, w.f);
    return {f, times(link.rot, w.n) + cross(link.disp, f)};
}

// The wrench that gives the composite body a unit acceleration of the joint, at rest.
Wrench unit_acceleration_wrench(const Inertia& K, Joint joint) {
    switch (joint) {
        case Joint::kRevolute:  // z x h, I z
            return {Vect{-K.h.y, K.h.x, 0.0}, Vect{K.I.xz, K.I.yz, K.I.zz}};
        case Joint::kPrismatic:  // m z, h x z
            return {Vect{0.0, 0.0, K.m}, Vect{K.h.y, -K.h.x, 0.0}};
        case Joint::kLocked:
            break;
    }
    return {Vect{0.0, 0.0, 0.0}, Vect{0.0, 0.0, 0.0}};
}

// The share of a wrench, in the joint's frame, that the joint carries.
double along_axis(const Wrench& w, Joint joint) {
    switch (joint) {
        case Joint::kRevolute:
            return w.n.z;
        case Joint::kPrismatic:
            return w.f.z;
        case Joint::kLocked:
            break;
    }
    return 0.0;
}

// Column i from the composite body of links i .. n-1 in joint i's frame: the diagonal with the
// motor inertia, then the wrench carried back to each earlier joint, and the row by symmetry.
template <bool kModified>
void mass_matrix_column(const Robot& robot, const Inertia& K, int32_t i, double* M,
                        std::ptrdiff_t ld) {
    const Link* links = robot.links;
    const Link& link = links[i];
    const Joint joint = joint_of(link);
    Wrench w = unit_acceleration_wrench(K, joint);
    M[i + i * ld] = along_axis(w, joint) + (link.G * link.G) * link.Jm;
    for (int32_t j = i - 1; j >= 0; --j) {
        // From joint j+1's frame to joint j's: link j+1's transform (modified), link j's
        // (standard).
        w = kModified ? to_previous_modified(links[j + 1], w) : to_previous_standard(links[j], w);
        const double value = along_axis(w, joint_of(links[j]));
        M[j + i * ld] = value;
        M[i + j * ld] = value;
    }
}

template <bool kModified>
void composite_rigid_body(const Robot& robot, double* M, std::ptrdiff_t ld) {
    const int32_t n = robot.n_links;
    const Link* links = robot.links;
    Inertia K{0.0, Vect{0.0, 0.0, 0.0}, Sym3{0.0, 0.0, 0.0, 0.0, 0.0, 0.0}};
    for (int32_t i = n - 1; i >= 0; --i) {
        if (kModified) {
            if (i + 1 < n) {
                K = to_previous_modified(links[i + 1], K);
            }
            K = K + link_inertia(links[i]);
        } else {
            K = to_previous_standard(links[i], K + link_inertia(links[i]));
        }
        mass_matrix_column<kModified>(robot, K, i, M, ld);
    }
}

// ---- Solving M x = b ------------------------------------------------------------------------

// LDL^T in place in the lower triangle of the n x n matrix A (leading dimension n): L below the
// diagonal, D on it, and the inverse of D in inverse_d (n doubles) so that the solve only
// multiplies. Returns 0, or k + 1 for the first joint k without a pivot of its own
// (VANDRA_PIVOT_TOLERANCE). scratch: n doubles.
int32_t factor_ldlt(double* A, int32_t n, double* inverse_d, double* scratch) {
    auto a = [A, n](int32_t r, int32_t c) -> double& {
        return A[r + static_cast<std::ptrdiff_t>(c) * n];
    };
    double largest = 0.0;
    for (int32_t k = 0; k < n; ++k) {
        if (a(k, k) > largest) {
            largest = a(k, k);
        }
    }
    const double floor = VANDRA_PIVOT_TOLERANCE * largest;
    double* row_d = scratch;  // L(j, k) D(k) for k < j
    for (int32_t j = 0; j < n; ++j) {
        const double diagonal = a(j, j);
        double pivot = diagonal;
        for (int32_t k = 0; k < j; ++k) {
            row_d[k] = a(j, k) * a(k, k);
            pivot -= a(j, k) * row_d[k];
        }
        // Negated so that a NaN fails too.
        if (!(diagonal > floor) || !(pivot > VANDRA_PIVOT_TOLERANCE * diagonal)) {
            return j + 1;
        }
        const double inverse = 1.0 / pivot;
        a(j, j) = pivot;
        inverse_d[j] = inverse;
        for (int32_t i = j + 1; i < n; ++i) {
            double sum = a(i, j);
            for (int32_t k = 0; k < j; ++k) {
                sum -= a(i, k) * row_d[k];
            }
            a(i, j) = sum * inverse;
        }
    }
    return 0;
}

// x = (L D L^T)^-1 x for the factor of factor_ldlt.
void solve_ldlt(const double* A, const double* inverse_d, int32_t n, double* x) {
    auto a = [A, n](int32_t r, int32_t c) { return A[r + static_cast<std::ptrdiff_t>(c) * n]; };
    for (int32_t i = 0; i < n; ++i) {
        double sum = x[i];
        for (int32_t k = 0; k < i; ++k) {
            sum -= a(i, k) * x[k];
        }
        x[i] = sum;
    }
    for (int32_t i = n - 1; i >= 0; --i) {
        double sum = x[i] * inverse_d[i];
        for (int32_t k = i + 1; k < n; ++k) {
            sum -= a(k, i) * x[k];
        }
        x[i] = sum;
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
    if (robot->dh_type == 1) {
        composite_rigid_body<true>(*robot, M, ld);
    } else {
        composite_rigid_body<false>(*robot, M, ld);
    }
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

void vandra_velocity_product(const Robot* robot, double* tau, const double* qd, int32_t stride,
                             void* work) {
    using namespace vandra;
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    const Workspace ws = workspace_of(work, n);
    double* packed_qd = ws.values;
    double* zeros = packed_qd + n;
    double* packed = zeros + n;
    gather(packed_qd, qd, n, stride);
    velocity_terms(*robot, packed, packed_qd, ws.links, zeros);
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
    double* M = workspace_of(work, n).values;
    double* packed_qd = M + static_cast<std::ptrdiff_t>(n) * n;
    double* zeros = packed_qd + n;
    double* rhs = zeros + n;

    vandra_mass_matrix(robot, M, n);
    gather(packed_qd, qd, n, stride);
    fill_zero(zeros, n);
    newton_euler(robot, rhs, packed_qd, zeros, fext, 1);  // h(q, qd) with the tip load
    for (int32_t i = 0; i < n; ++i) {
        rhs[i] = tau[at(i, stride)] - rhs[i];
    }
    double* inverse_d = packed_qd;  // both free once h is known
    double* scratch = zeros;
    const int32_t dependent = factor_ldlt(M, n, inverse_d, scratch);
    if (dependent != 0) {
        return dependent;
    }
    solve_ldlt(M, inverse_d, n, rhs);
    scatter(qdd, rhs, n, stride);
    return 0;
}
