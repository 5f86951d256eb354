// The trajectory commands, called by the Scilab functions vandra_traj_* (macros/trajectory):
//   plan = vdr_traj_quintic(Q, t, V, A)        quintics through the rows of Q at the times t, at
//                                              rest between, V and A the velocities and
//                                              accelerations at the ends ([] for rest)
//   plan = vdr_traj_trapezoid(q0, q1, vmax, amax, jmax, duration, sync)
//                                              trapezoids (or seven-phase moves under jmax)
//   plan = vdr_traj_via(Qvia, vmax, amax, blend)
//   t = vdr_traj_times(duration, dt)           0, dt, 2 dt, ..., duration
//   [Q, QD, QDD] = vdr_traj_sample(plan, t)
//   [T, V] = vdr_traj_cartesian(Tvia, plan, t) or vdr_traj_cartesian(Tvia, law)
// A plan is the 9 x (1 + n S) matrix of vandra_trajectory.h. Results are created as they are
// asked for, and only they: the commands read every argument in place.
#include <cmath>
#include <cstdint>

#include "command_memory.h"
#include "refusal.h"
#include "traj_arguments.h"
#include "vandra_gateway.h"
#include "vandra_trajectory.h"

namespace {

namespace host = zrl::host;
using vandra_gw::refuse;
using vandra_gw::traj::Plan;
using vandra_gw::traj::Values;

// Per-joint values and the via planner's work area of a small motion stay in the call.
constexpr std::size_t kInlineJoints = 16;
constexpr std::size_t kInlineWork = 96;

// The number of results a call asks for: 1 for a bare call.
int results_asked(const host::Call& call) {
    return call.nout > 1 ? call.nout : 1;
}

// ---- vdr_traj_quintic ----------------------------------------------------------------------

bool read_end_rates(const host::Call& call, const Values& rates, int64_t n, const char* what) {
    if (rates.empty()) {
        return true;
    }
    if (rates.m.rows != 2 || rates.m.cols != n) {
        return refuse(
            "%s: %s must be [] or 2 x %lld (the %s at the start and the end), not %d x %d",
            call.name, rates.name, static_cast<long long>(n), what, rates.m.rows, rates.m.cols);
    }
    return vandra_gw::traj::check_finite(call, rates);
}

double end_rate(const Values& rates, int row, int64_t k) {
    return rates.empty() ? 0 : rates.at(row + 2 * k);
}

int quintic(const host::Call& call) {
    if (!host::check_input_count(call, 4, 4)) {
        return host::kRefused;
    }
    Values Q, t, V, A;
    if (!vandra_gw::traj::read(call, 1, "Q", Q) || !vandra_gw::traj::read(call, 2, "t", t) ||
        !vandra_gw::traj::read(call, 3, "V", V) || !vandra_gw::traj::read(call, 4, "A", A)) {
        return host::kRefused;
    }
    const int64_t rows = Q.empty() ? 0 : Q.m.rows;
    const int64_t n = Q.empty() ? 0 : Q.m.cols;
    if (rows < 2) {
        refuse("%s: Q must have 2 rows at least (the start and the end), not %lld", call.name,
               static_cast<long long>(rows));
        return host::kRefused;
    }
    if (!vandra_gw::traj::check_finite(call, Q) ||
        !vandra_gw::traj::check_joint_vector(call, t, rows, "one per row of Q") ||
        !vandra_gw::traj::check_times(call, t) || !read_end_rates(call, V, n, "velocities") ||
        !read_end_rates(call, A, n, "accelerations")) {
        return host::kRefused;
    }
    const int64_t S = VANDRA_QUINTIC_SEGMENTS * (rows - 1);
    double* header = nullptr;
    VandraSegment* plan = nullptr;
    scilabVar result = vandra_gw::traj::create_plan(call, n, S, header, plan);
    if (result == nullptr) {
        return host::kRefused;
    }
    header[VANDRA_PLAN_START] = t.at(0);
    header[VANDRA_PLAN_END] = t.at(rows - 1);
    for (int64_t k = 0; k < n; ++k) {
        for (int64_t i = 0; i + 1 < rows; ++i) {
            const bool first = i == 0;
            const bool last = i + 2 == rows;
            vandra_quintic_plan(t.at(i), t.at(i + 1), Q.at(i + k * rows), Q.at(i + 1 + k * rows),
                                first ? end_rate(V, 0, k) : 0, last ? end_rate(V, 1, k) : 0,
                                first ? end_rate(A, 0, k) : 0, last ? end_rate(A, 1, k) : 0,
                                plan + k * S + VANDRA_QUINTIC_SEGMENTS * i);
        }
    }
    return host::return_only_result(call, result);
}

// ---- vdr_traj_trapezoid --------------------------------------------------------------------

int trapezoid(const host::Call& call) {
    if (!host::check_input_count(call, 7, 7)) {
        return host::kRefused;
    }
    Values q0, q1, vmax, amax, jmax, duration, sync;
    if (!vandra_gw::traj::read(call, 1, "q0", q0) || !vandra_gw::traj::read(call, 2, "q1", q1) ||
        !vandra_gw::traj::read(call, 3, "vmax", vmax) ||
        !vandra_gw::traj::read(call, 4, "amax", amax) ||
        !vandra_gw::traj::read(call, 5, "jmax", jmax) ||
        !vandra_gw::traj::read(call, 6, "duration", duration) ||
        !vandra_gw::traj::read(call, 7, "sync", sync)) {
        return host::kRefused;
    }
    const int64_t n = q0.count();
    if (q1.count() != n) {
        refuse("%s: q0 and q1 must have the same number of elements (%lld and %lld)", call.name,
               static_cast<long long>(n), static_cast<long long>(q1.count()));
        return host::kRefused;
    }
    if (!vandra_gw::traj::check_finite(call, q0) || !vandra_gw::traj::check_finite(call, q1) ||
        !vandra_gw::traj::check_limit(call, vmax, n, false) ||
        !vandra_gw::traj::check_limit(call, amax, n, false) ||
        !vandra_gw::traj::check_limit(call, jmax, n, true) ||
        (!duration.empty() && !vandra_gw::traj::check_scalar(call, duration, false)) ||
        !vandra_gw::traj::check_flag(call, sync)) {
        return host::kRefused;
    }
    const bool jerk = !jmax.empty();
    const auto shortest = [&](int64_t k) {
        const double d = q1.at(k) - q0.at(k);
        return jerk ? vandra_scurve_time(d, vmax.of_joint(k), amax.of_joint(k), jmax.of_joint(k))
                    : vandra_trapezoid_time(d, vmax.of_joint(k), amax.of_joint(k));
    };
    double slowest = 0;
    for (int64_t k = 0; k < n; ++k) {
        slowest = std::fmax(slowest, shortest(k));
    }
    if (!duration.empty() && duration.at(0) < slowest) {
        refuse(
            "%s: duration must be at least %.15g s, the shortest time of the move under the "
            "limits; it is %.15g s",
            call.name, slowest, duration.at(0));
        return host::kRefused;
    }
    const double end = duration.empty() ? slowest : duration.at(0);
    const int64_t S = jerk ? VANDRA_SCURVE_SEGMENTS : VANDRA_TRAPEZOID_SEGMENTS;
    double* header = nullptr;
    VandraSegment* plan = nullptr;
    scilabVar result = vandra_gw::traj::create_plan(call, n, S, header, plan);
    if (result == nullptr) {
        return host::kRefused;
    }
    header[VANDRA_PLAN_END] = end;
    for (int64_t k = 0; k < n; ++k) {
        const double own = duration.empty() && sync.at(0) == 0 ? shortest(k) : end;
        if (jerk) {
            vandra_scurve_plan(0, q0.at(k), q1.at(k), vmax.of_joint(k), amax.of_joint(k),
                               jmax.of_joint(k), own, plan + k * S);
        } else {
            vandra_trapezoid_plan(0, q0.at(k), q1.at(k), vmax.of_joint(k), own, plan + k * S);
        }
    }
    return host::return_only_result(call, result);
}

// ---- vdr_traj_via --------------------------------------------------------------------------

int via(const host::Call& call) {
    if (!host::check_input_count(call, 4, 4)) {
        return host::kRefused;
    }
    Values Q, vmax, amax, blend;
    if (!vandra_gw::traj::read(call, 1, "Qvia", Q) ||
        !vandra_gw::traj::read(call, 2, "vmax", vmax) ||
        !vandra_gw::traj::read(call, 3, "amax", amax) ||
        !vandra_gw::traj::read(call, 4, "blend", blend)) {
        return host::kRefused;
    }
    if (Q.empty()) {
        refuse("%s: Qvia must have one row at least", call.name);
        return host::kRefused;
    }
    const int32_t rows = Q.m.rows;
    const int32_t n = Q.m.cols;
    if (!vandra_gw::traj::check_finite(call, Q) ||
        !vandra_gw::traj::check_limit(call, vmax, n, false) ||
        !vandra_gw::traj::check_limit(call, amax, n, false) ||
        !vandra_gw::traj::check_flag(call, blend)) {
        return host::kRefused;
    }
    const int32_t blended = blend.at(0) != 0 ? 1 : 0;
    zrl::SmallArray<double, kInlineJoints> speeds;
    zrl::SmallArray<double, kInlineJoints> accels;
    zrl::SmallArray<double, kInlineWork> work;
    if (!speeds.allocate(static_cast<std::size_t>(n)) ||
        !accels.allocate(static_cast<std::size_t>(n)) ||
        !work.allocate(static_cast<std::size_t>(vandra_via_work_size(rows)))) {
        refuse("%s: out of memory", call.name);
        return host::kRefused;
    }
    for (int32_t k = 0; k < n; ++k) {
        speeds[k] = vmax.of_joint(k);
        accels[k] = amax.of_joint(k);
    }
    const int64_t S = vandra_via_segments(rows, blended);
    double* header = nullptr;
    VandraSegment* plan = nullptr;
    scilabVar result = vandra_gw::traj::create_plan(call, n, S, header, plan);
    if (result == nullptr) {
        return host::kRefused;
    }
    header[VANDRA_PLAN_END] = vandra_via_plan(n, rows, Q.m.data, rows, speeds.get(), accels.get(),
                                              blended, work.get(), plan);
    return host::return_only_result(call, result);
}

// ---- vdr_traj_times ------------------------------------------------------------------------

int times(const host::Call& call) {
    if (!host::check_input_count(call, 2, 2)) {
        return host::kRefused;
    }
    Values duration, dt;
    if (!vandra_gw::traj::read(call, 1, "duration", duration) ||
        !vandra_gw::traj::read(call, 2, "dt", dt) ||
        !vandra_gw::traj::check_scalar(call, duration, false) ||
        !vandra_gw::traj::check_scalar(call, dt, true)) {
        return host::kRefused;
    }
    const double count = vandra_traj_time_count(duration.at(0), dt.at(0));
    if (count > INT32_MAX) {
        refuse(
            "%s: dt = %g gives %.0f samples over %g s, more than a Scilab matrix holds "
            "(2147483647)",
            call.name, dt.at(0), count, duration.at(0));
        return host::kRefused;
    }
    double* t = nullptr;
    scilabVar result = vandra_gw::traj::create_result(call, static_cast<int64_t>(count), 1, t);
    if (result == nullptr) {
        return host::kRefused;
    }
    vandra_traj_times(duration.at(0), dt.at(0), static_cast<int32_t>(count), t);
    return host::return_only_result(call, result);
}

// ---- vdr_traj_sample -----------------------------------------------------------------------

int sample(const host::Call& call) {
    if (!host::check_input_count(call, 2, 2) || !host::check_output_count(call, 0, 3)) {
        return host::kRefused;
    }
    Values plan_values, t;
    Plan plan;
    if (!vandra_gw::traj::read(call, 1, "plan", plan_values) ||
        !vandra_gw::traj::read(call, 2, "t", t) ||
        !vandra_gw::traj::read_plan(call, plan_values, plan) ||
        !vandra_gw::traj::check_result_size(call, t.count(), plan.joints) ||
        !vandra_gw::traj::check_times(call, t)) {
        return host::kRefused;
    }
    const int64_t N = t.count();
    double* outputs[3] = {nullptr, nullptr, nullptr};
    for (int k = 0; k < results_asked(call); ++k) {
        scilabVar result = vandra_gw::traj::create_result(call, N, plan.joints, outputs[k]);
        if (result == nullptr) {
            return host::kRefused;
        }
        call.out[k] = result;  // released by the host if a later one fails
    }
    if (N > 0) {
        vandra_traj_sample(plan.plan, plan.joints, plan.segments, t.m.data, static_cast<int32_t>(N),
                           outputs[0], outputs[1], outputs[2]);
    }
    return host::kDone;
}

// ---- vdr_traj_cartesian --------------------------------------------------------------------

// The law form's samples: N x 2, finite, the path parameter within the poses.
bool check_law(const host::Call& call, const Values& law, int32_t poses) {
    if (!law.empty() && law.m.cols != 2) {
        return refuse("%s: law must be N x 2 ([s, sd]), not %d x %d", call.name, law.m.rows,
                      law.m.cols);
    }
    if (!vandra_gw::traj::check_finite(call, law)) {
        return false;
    }
    const int64_t N = law.empty() ? 0 : law.m.rows;
    for (int64_t j = 0; j < N; ++j) {
        const double s = law.at(j);
        if (s < 0 || s > poses - 1) {
            return refuse("%s: law(:, 1) must lie in [0, %d]; law(%lld, 1) is %.15g", call.name,
                          static_cast<int>(poses - 1), static_cast<long long>(j + 1), s);
        }
    }
    return true;
}

int cartesian(const host::Call& call) {
    if (!host::check_input_count(call, 2, 3) || !host::check_output_count(call, 0, 2)) {
        return host::kRefused;
    }
    Values Tvia;
    int32_t poses = 0;
    if (!vandra_gw::traj::read(call, 1, "Tvia", Tvia) ||
        !vandra_gw::traj::check_poses(call, Tvia, poses)) {
        return host::kRefused;
    }
    Values plan_values, t, law;
    Plan plan;
    int64_t N = 0;
    if (call.count() == 3) {
        if (!vandra_gw::traj::read(call, 2, "plan", plan_values) ||
            !vandra_gw::traj::read(call, 3, "t", t) ||
            !vandra_gw::traj::read_plan(call, plan_values, plan)) {
            return host::kRefused;
        }
        if (plan.joints != 1) {
            refuse("%s: plan must have 1 joint (the path parameter), not %d", call.name,
                   static_cast<int>(plan.joints));
            return host::kRefused;
        }
        N = t.count();
        if (!vandra_gw::traj::check_result_size(call, 4, 4 * N) ||
            !vandra_gw::traj::check_times(call, t)) {
            return host::kRefused;
        }
    } else {
        if (!vandra_gw::traj::read(call, 2, "law", law)) {
            return host::kRefused;
        }
        N = law.empty() ? 0 : law.m.rows;
        if (!vandra_gw::traj::check_result_size(call, 4, 4 * N) || !check_law(call, law, poses)) {
            return host::kRefused;
        }
    }
    double* T = nullptr;
    double* V = nullptr;
    scilabVar poses_result = vandra_gw::traj::create_result(call, 4, 4 * N, T);
    if (poses_result == nullptr) {
        return host::kRefused;
    }
    call.out[0] = poses_result;
    if (results_asked(call) > 1) {
        scilabVar twists = vandra_gw::traj::create_result(call, 6, N, V);
        if (twists == nullptr) {
            return host::kRefused;
        }
        call.out[1] = twists;
    }
    if (N == 0) {
        return host::kDone;
    }
    const int32_t samples = static_cast<int32_t>(N);
    if (call.count() == 3) {
        vandra_cartesian_sample(poses, Tvia.m.data, plan.plan, plan.segments, t.m.data, samples, T,
                                V);
    } else {
        vandra_cartesian_path(poses, Tvia.m.data, law.m.data, law.m.data + N, samples, T, V);
    }
    return host::kDone;
}

}  // namespace

#define VDR_TRAJ_COMMAND(function, body)                                        \
    ZRL_COMMAND(function) {                                                     \
        return body(host::Call{env, #function, nin, in, nopt, opt, nout, out}); \
    }

VDR_TRAJ_COMMAND(vdr_traj_quintic, quintic)
VDR_TRAJ_COMMAND(vdr_traj_trapezoid, trapezoid)
VDR_TRAJ_COMMAND(vdr_traj_via, via)
VDR_TRAJ_COMMAND(vdr_traj_times, times)
VDR_TRAJ_COMMAND(vdr_traj_sample, sample)
VDR_TRAJ_COMMAND(vdr_traj_cartesian, cartesian)
