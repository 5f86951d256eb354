#include "trajectory_rows.h"

#include <cmath>

#include "vandra_trajectory.h"

namespace commands {

namespace {

// A positive value from the source: at least `least`.
double positive(Source& source, double least) {
    return least + std::fabs(source.number());
}

Value row_of(Source& source, int n, double least) {
    std::vector<double> data(static_cast<std::size_t>(n));
    for (double& x : data) {
        x = positive(source, least);
    }
    return Value::matrix(n > 0 ? 1 : 0, n > 0 ? n : 0, std::move(data));
}

// A limit: one value or one per joint.
Value limit(Source& source, int joints) {
    return source.choice(2) == 0 || joints == 0 ? Value::scalar(positive(source, 0.5))
                                                : row_of(source, joints, 0.5);
}

Value plan_value(int joints, int segments, double start, double end,
                 const std::vector<VandraSegment>& plan) {
    std::vector<double> data = {
        static_cast<double>(joints), static_cast<double>(segments), start, end, 0, 0, 0, 0, 0};
    for (const VandraSegment& s : plan) {
        data.insert(data.end(),
                    {s.start, s.end, s.anchor, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5]});
    }
    return Value::matrix(VANDRA_SEGMENT_DOUBLES, 1 + joints * segments, std::move(data));
}

int plan_joints(const Value& plan) {
    return static_cast<int>(plan.real.at(0));
}

// ---- vdr_traj_quintic: Q (M x n), t (M), V, A ----------------------------------------------

template <bool Rates>
std::vector<Value> quintic(Source& source) {
    const int rows = source.size(2, 5);
    const int n = source.size(1, 4);
    std::vector<Value> arguments = {matrix_of(source, rows, n), increasing_times(source, rows)};
    for (int k = 0; k < 2; ++k) {
        arguments.push_back(Rates ? matrix_of(source, 2, n) : Value::empty());
    }
    return arguments;
}

Dims quintic_plan(const std::vector<Value>& arguments) {
    const Value& Q = arguments.at(0);
    return {VANDRA_SEGMENT_DOUBLES, 1 + Q.cols() * VANDRA_QUINTIC_SEGMENTS * (Q.rows() - 1)};
}

// ---- vdr_traj_trapezoid: q0, q1, vmax, amax, jmax, duration, sync --------------------------

enum class Option { kNone, kJerk, kDuration };

template <Option Extra>
std::vector<Value> trapezoid(Source& source) {
    const int n = source.size(0, 6);
    std::vector<Value> arguments = {matrix_of(source, n > 0 ? 1 : 0, n),
                                    matrix_of(source, n > 0 ? 1 : 0, n), limit(source, n),
                                    limit(source, n)};
    arguments.push_back(Extra == Option::kJerk ? limit(source, n) : Value::empty());
    // Longer than any move of the source's values.
    arguments.push_back(Extra == Option::kDuration ? Value::scalar(positive(source, 100))
                                                   : Value::empty());
    arguments.push_back(Value::scalar(source.choice(2) == 0 ? 1 : 0));
    return arguments;
}

Dims trapezoid_plan_size(const std::vector<Value>& arguments) {
    const int n = static_cast<int>(arguments.at(0).real.size());
    const int S = arguments.at(4).real.empty() ? VANDRA_TRAPEZOID_SEGMENTS : VANDRA_SCURVE_SEGMENTS;
    return {VANDRA_SEGMENT_DOUBLES, 1 + n * S};
}

// ---- vdr_traj_via: Qvia, vmax, amax, blend -------------------------------------------------

std::vector<Value> via(Source& source) {
    const int rows = source.size(1, 6);
    const int n = source.size(1, 4);
    return {matrix_of(source, rows, n), limit(source, n), limit(source, n),
            Value::scalar(source.choice(2) == 0 ? 1 : 0)};
}

Dims via_plan(const std::vector<Value>& arguments) {
    const Value& Q = arguments.at(0);
    const int32_t blend = arguments.at(3).real.at(0) != 0 ? 1 : 0;
    return {VANDRA_SEGMENT_DOUBLES,
            1 + Q.cols() * static_cast<int>(vandra_via_segments(Q.rows(), blend))};
}

// ---- vdr_traj_times: duration, dt ----------------------------------------------------------

std::vector<Value> times(Source& source) {
    return {Value::scalar(std::fabs(source.number())), Value::scalar(positive(source, 0.125))};
}

Dims time_column(const std::vector<Value>& arguments) {
    const double count =
        vandra_traj_time_count(arguments.at(0).real.at(0), arguments.at(1).real.at(0));
    return {static_cast<int>(count), 1};
}

// ---- vdr_traj_sample: plan, t --------------------------------------------------------------

std::vector<Value> sample(Source& source) {
    Value plan = trapezoid_plan(source, source.size(0, 4));
    return {std::move(plan), increasing_times(source, source.size(0, 8), -0.5)};
}

Dims samples_by_joints(const std::vector<Value>& arguments) {
    return {static_cast<int>(arguments.at(1).real.size()), plan_joints(arguments.at(0))};
}

// ---- vdr_traj_cartesian: Tvia, plan, t or Tvia, law ----------------------------------------

std::vector<Value> cartesian_plan(Source& source) {
    const int poses = source.size(1, 4);
    std::vector<double> u;
    for (int k = 0; k < poses; ++k) {
        u.push_back(k);
    }
    const int rows = poses > 1 ? poses : 2;
    u.resize(static_cast<std::size_t>(rows), 0);
    const Value times = increasing_times(source, rows);
    std::vector<VandraSegment> plan(static_cast<std::size_t>(VANDRA_QUINTIC_SEGMENTS) * (rows - 1));
    for (int i = 0; i + 1 < rows; ++i) {
        vandra_quintic_plan(times.real[i], times.real[i + 1], u[i], u[i + 1], 0, 0, 0, 0,
                            plan.data() + VANDRA_QUINTIC_SEGMENTS * i);
    }
    const int segments = static_cast<int>(plan.size());
    return {pose_stack(source, poses),
            plan_value(1, segments, times.real.front(), times.real.back(), plan),
            increasing_times(source, source.size(0, 8), -0.5)};
}

std::vector<Value> cartesian_law(Source& source) {
    const int poses = source.size(1, 4);
    const int N = source.size(0, 8);
    std::vector<double> law(2 * static_cast<std::size_t>(N));
    for (int j = 0; j < N; ++j) {
        law[j] = poses > 1 ? std::fmod(std::fabs(source.number()), poses - 1.0) : 0;
        law[j + N] = source.number();
    }
    return {pose_stack(source, poses), Value::matrix(N, N > 0 ? 2 : 0, std::move(law))};
}

Dims pose_columns(const std::vector<Value>& arguments) {
    const int N = arguments.size() == 3 ? static_cast<int>(arguments.at(2).real.size())
                                        : arguments.at(1).rows();
    return {4, 4 * N};
}

}  // namespace

Value increasing_times(Source& source, int count, double start) {
    std::vector<double> t(static_cast<std::size_t>(count));
    double at = start;
    for (double& x : t) {
        x = at;
        at += positive(source, 0.25);
    }
    return Value::matrix(count, count > 0 ? 1 : 0, std::move(t));
}

Value trapezoid_plan(Source& source, int joints) {
    std::vector<VandraSegment> plan(static_cast<std::size_t>(VANDRA_TRAPEZOID_SEGMENTS) * joints);
    double end = 0;
    for (int k = 0; k < joints; ++k) {
        const double q0 = source.number();
        const double q1 = source.number();
        const double vmax = positive(source, 0.5);
        const double duration = vandra_trapezoid_time(q1 - q0, vmax, positive(source, 0.5));
        vandra_trapezoid_plan(
            0, q0, q1, vmax, duration,
            plan.data() + static_cast<std::size_t>(k) * VANDRA_TRAPEZOID_SEGMENTS);
        end = std::fmax(end, duration);
    }
    return plan_value(joints, VANDRA_TRAPEZOID_SEGMENTS, 0, end, plan);
}

Value pose_stack(Source& source, int poses) {
    std::vector<double> T;
    for (int k = 0; k < poses; ++k) {
        double a[3] = {source.number(), source.number(), 1 + std::fabs(source.number())};
        const double norm = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
        const double x = a[0] / norm, y = a[1] / norm, z = a[2] / norm;
        const double angle = 2 * source.number();
        const double c = std::cos(angle), s = std::sin(angle), v = 1 - c;
        const double R[9] = {c + x * x * v,     y * x * v + z * s, z * x * v - y * s,
                             x * y * v - z * s, c + y * y * v,     z * y * v + x * s,
                             x * z * v + y * s, y * z * v - x * s, c + z * z * v};
        for (int col = 0; col < 3; ++col) {
            T.insert(T.end(), {R[3 * col], R[3 * col + 1], R[3 * col + 2], 0});
        }
        T.insert(T.end(), {source.number(), source.number(), source.number(), 1});
    }
    return Value::matrix(4, 4 * poses, std::move(T));
}

std::vector<Row> trajectory_rows() {
    return {
        {L"vdr_traj_quintic",
         {{"Q, t, [], []", quintic<false>}, {"Q, t, V, A", quintic<true>}},
         quintic_plan,
         {},
         1},
        {L"vdr_traj_trapezoid",
         {{"q0, q1, vmax, amax", trapezoid<Option::kNone>},
          {"q0, q1, vmax, amax, jmax", trapezoid<Option::kJerk>},
          {"q0, q1, vmax, amax, duration", trapezoid<Option::kDuration>}},
         trapezoid_plan_size,
         {},
         1},
        {L"vdr_traj_via", {{"Qvia, vmax, amax, blend", via}}, via_plan, {}, 1},
        {L"vdr_traj_times", {{"duration, dt", times}}, time_column, {}, 1},
        {L"vdr_traj_sample", {{"plan, t", sample}}, samples_by_joints, {}, 3},
        {L"vdr_traj_cartesian",
         {{"Tvia, plan, t", cartesian_plan}, {"Tvia, law", cartesian_law}},
         pose_columns,
         {},
         2},
    };
}

}  // namespace commands
