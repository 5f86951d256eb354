// libVandra's trajectory routines (vandra_trajectory.h) under arbitrary inputs: the planners with
// values of every class, then their plans sampled; plans checked and, when the check passes,
// sampled; Cartesian motions over arbitrary path parameters and poses. No routine allocates or
// writes beyond its results (every array is a heap block of exactly the size the routine may
// use); with finite, valid inputs a move starts and ends on its positions exactly, stays within
// its limits, its segments follow one another, times in any order give the bits of the same
// times in order, and poses have the last row 0 0 0 1.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "failing_malloc.h"
#include "fuzz_check.h"
#include "library_properties.h"
#include "vandra_trajectory.h"

namespace zrl_fuzz {

namespace {

double limit_value(FuzzInput& in) {
    return in.flag() ? 0.25 + std::fabs(in.moderate()) : in.value();
}

// A limit the planners meet to rounding: positive, and not so far from 1 that their products
// leave the range of a double.
bool valid_limit(double x) {
    return x >= 1e-6 && x <= 1e6;
}

// Segments that follow one another, each in order.
bool ordered(const std::vector<VandraSegment>& plan, int joints) {
    const std::size_t S = plan.size() / static_cast<std::size_t>(joints);
    for (int k = 0; k < joints; ++k) {
        for (std::size_t s = 0; s < S; ++s) {
            const VandraSegment& g = plan[k * S + s];
            if (!(g.start <= g.end) || (s > 0 && g.start != plan[k * S + s - 1].end)) {
                return false;
            }
        }
    }
    return true;
}

// Samples of every joint at arbitrary times, and at the same times sorted: the same bits.
void sample_in_any_order(FuzzInput& in, const std::vector<VandraSegment>& plan, int joints) {
    const int32_t S = static_cast<int32_t>(plan.size()) / joints;
    const int32_t N = in.in_range<int32_t>(0, 12);
    std::vector<double> t(static_cast<std::size_t>(N));
    for (double& x : t) {
        x = in.flag() ? in.moderate() : in.value();
    }
    std::vector<double> Q(static_cast<std::size_t>(N) * joints);
    std::vector<double> QD(Q.size());
    std::vector<double> QDD(Q.size());
    vandra_traj_sample(plan.data(), joints, S, t.data(), N, Q.data(), QD.data(), QDD.data());
    std::vector<int32_t> order(static_cast<std::size_t>(N));
    for (int32_t j = 0; j < N; ++j) {
        order[j] = j;
    }
    std::sort(order.begin(), order.end(),
              [&t](int32_t a, int32_t b) { return t[a] < t[b] || (t[a] == t[b] && a < b); });
    if (!all_finite(t.data(), t.size())) {
        return;  // NaN has no place in an order
    }
    std::vector<double> sorted(static_cast<std::size_t>(N));
    for (int32_t j = 0; j < N; ++j) {
        sorted[j] = t[order[j]];
    }
    std::vector<double> Qs(Q.size());
    vandra_traj_sample(plan.data(), joints, S, sorted.data(), N, Qs.data(), nullptr, nullptr);
    for (int k = 0; k < joints; ++k) {
        for (int32_t j = 0; j < N; ++j) {
            ZRL_FUZZ_CHECK(same_bits(Qs[j + k * N], Q[order[j] + k * N]),
                           "joint %d at t = %.17g: %.17g sorted, %.17g as given", k, sorted[j],
                           Qs[j + k * N], Q[order[j] + k * N]);
        }
    }
}

// A rest-to-rest move of one joint by one of the three planners.
void check_move(FuzzInput& in) {
    const int kind = in.in_range(0, 2);
    const double q0 = in.flag() ? in.moderate() : in.value();
    const double q1 = in.flag() ? in.moderate() : in.value();
    const double v = limit_value(in);
    const double a = limit_value(in);
    const double j = limit_value(in);
    const double d = q1 - q0;
    const double shortest =
        kind == 2 ? vandra_scurve_time(d, v, a, j) : vandra_trapezoid_time(d, v, a);
    const double duration = in.flag() ? shortest * (1 + std::fabs(in.moderate())) : in.value();
    const int count = kind == 0   ? VANDRA_QUINTIC_SEGMENTS
                      : kind == 1 ? VANDRA_TRAPEZOID_SEGMENTS
                                  : VANDRA_SCURVE_SEGMENTS;
    std::vector<VandraSegment> plan(static_cast<std::size_t>(count));
    switch (kind) {
        case 0:
            vandra_quintic_plan(0, duration, q0, q1, 0, 0, 0, 0, plan.data());
            break;
        case 1:
            vandra_trapezoid_plan(0, q0, q1, v, duration, plan.data());
            break;
        default:
            vandra_scurve_plan(0, q0, q1, v, a, j, duration, plan.data());
            break;
    }
    const bool valid = std::isfinite(q0) && std::isfinite(q1) && std::isfinite(d) &&
                       valid_limit(v) && valid_limit(a) && valid_limit(j) &&
                       std::isfinite(duration) && duration >= shortest && std::fabs(d) < 1e6 &&
                       duration < 1e6 && (d == 0 || duration > 1e-6);
    if (valid) {
        ZRL_FUZZ_CHECK(ordered(plan, 1), "planner %d: segments out of order", kind);
        const double ends[2] = {0, duration};
        double q[2], qd[2];
        vandra_traj_sample(plan.data(), 1, count, ends, 2, q, qd, nullptr);
        ZRL_FUZZ_CHECK(q[0] == q0 && q[1] == q1, "planner %d: ends %.17g, %.17g for %.17g, %.17g",
                       kind, q[0], q[1], q0, q1);
        ZRL_FUZZ_CHECK(qd[0] == 0 && qd[1] == 0, "planner %d: end velocities %g, %g", kind, qd[0],
                       qd[1]);
        if (kind > 0) {  // within the limits, sampled densely
            const int N = 257;
            std::vector<double> t(N), s(N), sd(N);
            for (int i = 0; i < N; ++i) {
                t[i] = duration * i / (N - 1);
            }
            vandra_traj_sample(plan.data(), 1, count, t.data(), N, nullptr, s.data(), sd.data());
            for (int i = 0; i < N; ++i) {
                ZRL_FUZZ_CHECK(
                    std::fabs(s[i]) <= v * (1 + 1e-9) && std::fabs(sd[i]) <= a * (1 + 1e-9),
                    "planner %d at %.17g: speed %g (vmax %g), acceleration %g (amax %g)", kind,
                    t[i], s[i], v, sd[i], a);
            }
        }
    }
    sample_in_any_order(in, plan, 1);
}

void check_via(FuzzInput& in) {
    const int joints = in.in_range(1, 3);
    const int points = in.in_range(1, 6);
    const int blend = in.flag() ? 1 : 0;
    std::vector<double> Q(static_cast<std::size_t>(points) * joints);
    for (double& x : Q) {
        x = in.flag() ? in.moderate() : in.value();
    }
    std::vector<double> vmax(joints), amax(joints);
    for (int k = 0; k < joints; ++k) {
        vmax[k] = limit_value(in);
        amax[k] = limit_value(in);
    }
    const int64_t S = vandra_via_segments(points, blend);
    std::vector<VandraSegment> plan(static_cast<std::size_t>(S * joints));
    std::vector<double> work(static_cast<std::size_t>(vandra_via_work_size(points)));
    watch_allocations(-1);
    const double duration = vandra_via_plan(joints, points, Q.data(), points, vmax.data(),
                                            amax.data(), blend, work.data(), plan.data());
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_via_plan allocated");
    bool valid = true;
    for (int k = 0; k < joints; ++k) {
        valid = valid && valid_limit(vmax[k]) && valid_limit(amax[k]);
    }
    for (double x : Q) {
        valid = valid && std::fabs(x) < 1e3;
    }
    if (valid) {
        ZRL_FUZZ_CHECK(std::isfinite(duration) && duration >= 0, "duration %g", duration);
        ZRL_FUZZ_CHECK(ordered(plan, joints), "via plan: segments out of order");
        for (int k = 0; k < joints; ++k) {
            double q[2];
            const double ends[2] = {0, duration};
            vandra_traj_sample(plan.data() + k * S, 1, static_cast<int32_t>(S), ends, 2, q, nullptr,
                               nullptr);
            ZRL_FUZZ_CHECK(q[0] == Q[k * points] && q[1] == Q[points - 1 + k * points],
                           "joint %d: ends %.17g, %.17g", k, q[0], q[1]);
        }
    }
    sample_in_any_order(in, plan, joints);
}

// An arbitrary matrix as a plan: checked, and sampled only when the check passes.
void check_plan_matrix(FuzzInput& in) {
    const int joints = in.in_range(0, 3);
    const int segments = in.in_range(1, 4);
    const bool faithful = in.flag();
    std::vector<double> m(static_cast<std::size_t>(9 * (1 + joints * segments)));
    for (double& x : m) {
        x = in.flag() ? in.moderate() : in.value();
    }
    if (faithful) {  // a header that fits, and segments that follow one another
        m[0] = joints;
        m[1] = segments;
        for (int i = 0; i < joints * segments; ++i) {
            double* s = &m[9 + 9 * static_cast<std::size_t>(i)];
            s[0] = i % segments == 0 ? s[0] : s[-8];
            s[1] = s[0] + std::fabs(s[1]);
        }
    }
    const std::size_t length = in.flag() ? m.size() : in.in_range<std::size_t>(0, m.size());
    std::vector<double> held(m.begin(), m.begin() + static_cast<std::ptrdiff_t>(length));
    int32_t n = -1;
    int32_t S = -1;
    const int32_t fault =
        vandra_traj_check_plan(held.data(), static_cast<int64_t>(held.size()), &n, &S);
    if (fault != 0) {
        return;
    }
    ZRL_FUZZ_CHECK(held.size() == static_cast<std::size_t>(9 * (1 + n * S)),
                   "accepted %zu values for %d x %d segments", held.size(), n, S);
    if (n == 0) {
        return;
    }
    std::vector<VandraSegment> plan(static_cast<std::size_t>(n * S));
    for (std::size_t i = 0; i < plan.size(); ++i) {
        const double* s = &held[9 + 9 * i];
        plan[i] = VandraSegment{s[0], s[1], s[2], {s[3], s[4], s[5], s[6], s[7], s[8]}};
    }
    ZRL_FUZZ_CHECK(ordered(plan, n), "an accepted plan with segments out of order");
    sample_in_any_order(in, plan, n);
}

// Poses: rotations from axis and angle (orthonormal) or arbitrary values; a path parameter of
// any value.
void check_cartesian(FuzzInput& in) {
    const int poses = in.in_range(1, 4);
    std::vector<double> Tvia(static_cast<std::size_t>(16) * poses);
    const bool rotations = in.flag();
    for (int k = 0; k < poses; ++k) {
        double* T = &Tvia[16 * static_cast<std::size_t>(k)];
        for (int i = 0; i < 16; ++i) {
            T[i] = in.flag() ? in.moderate() : in.value();
        }
        if (rotations) {
            const double x0 = in.moderate(), y0 = in.moderate(), z0 = 1 + std::fabs(in.moderate());
            const double norm = std::sqrt(x0 * x0 + y0 * y0 + z0 * z0);
            const double x = x0 / norm, y = y0 / norm, z = z0 / norm;
            const double angle = in.moderate();
            const double c = std::cos(angle), s = std::sin(angle), v = 1 - c;
            const double R[9] = {c + x * x * v,     y * x * v + z * s, z * x * v - y * s,
                                 x * y * v - z * s, c + y * y * v,     z * y * v + x * s,
                                 x * z * v + y * s, y * z * v - x * s, c + z * z * v};
            for (int col = 0; col < 3; ++col) {
                for (int row = 0; row < 3; ++row) {
                    T[row + 4 * col] = R[row + 3 * col];
                }
                T[3 + 4 * col] = 0;
            }
            T[15] = 1;
        }
    }
    const int32_t N = in.in_range<int32_t>(0, 9);
    std::vector<double> u(static_cast<std::size_t>(N)), ud(u.size());
    for (int32_t j = 0; j < N; ++j) {
        u[j] = in.flag() ? std::fabs(in.moderate()) : in.value();
        ud[j] = in.value();
    }
    std::vector<double> T(static_cast<std::size_t>(16) * N), V(static_cast<std::size_t>(6) * N);
    watch_allocations(-1);
    vandra_cartesian_path(poses, Tvia.data(), u.data(), ud.data(), N,
                          in.flag() ? T.data() : nullptr, V.data());
    vandra_cartesian_path(poses, Tvia.data(), u.data(), ud.data(), N, T.data(),
                          in.flag() ? V.data() : nullptr);
    ZRL_FUZZ_CHECK(allocations_seen() == 0, "vandra_cartesian_path allocated");
    if (!rotations || !all_finite(Tvia.data(), Tvia.size())) {
        return;
    }
    for (int32_t j = 0; j < N; ++j) {
        const double* P = &T[16 * static_cast<std::size_t>(j)];
        ZRL_FUZZ_CHECK(P[3] == 0 && P[7] == 0 && P[11] == 0 && P[15] == 1,
                       "sample %d: last row %g %g %g %g", j, P[3], P[7], P[11], P[15]);
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const double dot =
                    P[4 * r] * P[4 * c] + P[4 * r + 1] * P[4 * c + 1] + P[4 * r + 2] * P[4 * c + 2];
                ZRL_FUZZ_CHECK(std::fabs(dot - (r == c ? 1 : 0)) < 1e-12,
                               "sample %d (u %.17g): R'R - I = %g at %d, %d", j, u[j],
                               dot - (r == c ? 1 : 0), r, c);
            }
        }
    }
}

}  // namespace

void check_trajectory(FuzzInput& in) {
    switch (in.in_range(0, 3)) {
        case 0:
            check_move(in);
            break;
        case 1:
            check_via(in);
            break;
        case 2:
            check_plan_matrix(in);
            break;
        default:
            check_cartesian(in);
            break;
    }
}

}  // namespace zrl_fuzz
