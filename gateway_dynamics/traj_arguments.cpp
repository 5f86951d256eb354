#include "traj_arguments.h"

#include <cmath>
#include <cstdio>

#include "joint_arguments.h"
#include "refusal.h"

namespace vandra_gw {
namespace traj {

namespace host = zrl::host;

namespace {

// The largest number of elements a Scilab matrix holds (its sizes are int).
constexpr int64_t kMostElements = host::kMostMatrixElements;

// A number as Scilab shows it in messages: Nan, Inf, -Inf, else up to 15 significant digits.
struct Number {
    char text[32];
    explicit Number(double x) {
        if (std::isnan(x)) {
            std::snprintf(text, sizeof text, "Nan");
        } else if (std::isinf(x)) {
            std::snprintf(text, sizeof text, x > 0 ? "Inf" : "-Inf");
        } else {
            std::snprintf(text, sizeof text, "%.15g", x);
        }
    }
};

// "name(i)" for a vector, "name(r, c)" for a matrix of several rows and columns.
struct Element {
    char text[96];
    Element(const Values& values, int64_t i) {
        const host::Matrix& m = values.m;
        if (m.rows == 1 || m.cols == 1) {
            std::snprintf(text, sizeof text, "%s(%lld)", values.name,
                          static_cast<long long>(i + 1));
        } else {
            std::snprintf(text, sizeof text, "%s(%lld, %lld)", values.name,
                          static_cast<long long>(i % m.rows + 1),
                          static_cast<long long>(i / m.rows + 1));
        }
    }
};

}  // namespace

bool read(const host::Call& call, int position, const char* name, Values& values) {
    values.name = name;
    return read_named_argument(call, position, name, values.m);
}

bool check_finite(const host::Call& call, const Values& values) {
    for (int64_t i = 0; i < values.count(); ++i) {
        if (!std::isfinite(values.at(i))) {
            return refuse("%s: %s must be finite; %s is %s", call.name, values.name,
                          Element(values, i).text, Number(values.at(i)).text);
        }
    }
    return true;
}

bool check_joint_vector(const host::Call& call, const Values& values, int64_t n,
                        const char* one_per) {
    if (values.count() != n) {
        return refuse("%s: %s must have %lld elements (%s), not %lld", call.name, values.name,
                      static_cast<long long>(n), one_per, static_cast<long long>(values.count()));
    }
    return check_finite(call, values);
}

bool check_limit(const host::Call& call, const Values& values, int64_t joints, bool optional) {
    if (optional && values.empty()) {
        return true;
    }
    if (values.count() != 1 && values.count() != joints) {
        return refuse("%s: %s must be %sa scalar or have %lld elements (one per joint), not %lld",
                      call.name, values.name, optional ? "[], " : "",
                      static_cast<long long>(joints), static_cast<long long>(values.count()));
    }
    for (int64_t i = 0; i < values.count(); ++i) {
        const double x = values.at(i);
        if (!(x > 0) || !std::isfinite(x)) {
            return refuse("%s: %s must be positive and finite; %s is %s", call.name, values.name,
                          Element(values, i).text, Number(x).text);
        }
    }
    return true;
}

bool check_times(const host::Call& call, const Values& t) {
    if (!check_finite(call, t)) {
        return false;
    }
    for (int64_t i = 1; i < t.count(); ++i) {
        if (!(t.at(i) > t.at(i - 1))) {
            return refuse("%s: %s must be strictly increasing; %s = %s is not after %s = %s",
                          call.name, t.name, Element(t, i).text, Number(t.at(i)).text,
                          Element(t, i - 1).text, Number(t.at(i - 1)).text);
        }
    }
    return true;
}

bool check_scalar(const host::Call& call, const Values& values, bool positive) {
    if (values.count() != 1) {
        return refuse("%s: %s must be a scalar, not %d x %d", call.name, values.name, values.m.rows,
                      values.m.cols);
    }
    const double x = values.at(0);
    if (!std::isfinite(x) || (positive ? !(x > 0) : x < 0)) {
        return refuse("%s: %s must be %s and finite; it is %s", call.name, values.name,
                      positive ? "positive" : "0 or more", Number(x).text);
    }
    return true;
}

bool check_flag(const host::Call& call, const Values& values) {
    if (values.count() != 1 || (values.at(0) != 0 && values.at(0) != 1)) {
        return refuse("%s: %s must be 0 or 1", call.name, values.name);
    }
    return true;
}

bool read_plan(const host::Call& call, const Values& values, Plan& plan) {
    const char* name = values.name;
    if (values.m.rows != VANDRA_SEGMENT_DOUBLES || values.m.cols < 1) {
        return refuse("%s: %s must be a motion plan of %d rows, not %d x %d", call.name, name,
                      VANDRA_SEGMENT_DOUBLES, values.m.rows, values.m.cols);
    }
    const int32_t fault =
        vandra_traj_check_plan(values.m.data, values.count(), &plan.joints, &plan.segments);
    switch (fault) {
        case 0:
            break;
        case -1:
            return refuse(
                "%s: %s(1:2, 1), its joints and segments, must be whole numbers of at "
                "least 0 and 1",
                call.name, name);
        case -2:
            return refuse("%s: %s has %d columns; its header asks for 1 + %s x %s", call.name, name,
                          values.m.cols, Number(values.at(VANDRA_PLAN_JOINTS)).text,
                          Number(values.at(VANDRA_PLAN_SEGMENTS)).text);
        case -3:
            return refuse("%s: %s(3:4, 1), its start and end, must be finite times in order",
                          call.name, name);
        default:
            return refuse("%s: column %d of %s is no segment that follows the one before",
                          call.name, static_cast<int>(fault), name);
    }
    plan.start = values.at(VANDRA_PLAN_START);
    plan.end = values.at(VANDRA_PLAN_END);
    plan.plan = reinterpret_cast<const VandraSegment*>(values.m.data + VANDRA_SEGMENT_DOUBLES);
    return true;
}

bool check_poses(const host::Call& call, const Values& values, int32_t& poses) {
    const host::Matrix& m = values.m;
    if (m.rows != 4 || m.cols < 4 || m.cols % 4 != 0) {
        return refuse("%s: %s must be a 4 x 4N stack of homogeneous transforms, not %d x %d",
                      call.name, values.name, m.rows, m.cols);
    }
    poses = m.cols / 4;
    for (int32_t k = 0; k < poses; ++k) {
        const double* T = m.data + 16 * static_cast<int64_t>(k);
        for (int i = 0; i < 16; ++i) {
            if (!std::isfinite(T[i])) {
                return refuse("%s: pose %d of %s is not finite", call.name, k + 1, values.name);
            }
        }
        if (T[3] != 0 || T[7] != 0 || T[11] != 0 || T[15] != 1) {
            return refuse("%s: pose %d of %s has the last row [%s %s %s %s]; [0 0 0 1] expected",
                          call.name, k + 1, values.name, Number(T[3]).text, Number(T[7]).text,
                          Number(T[11]).text, Number(T[15]).text);
        }
        double worst = 0;
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                const double dot =
                    T[4 * r] * T[4 * c] + T[4 * r + 1] * T[4 * c + 1] + T[4 * r + 2] * T[4 * c + 2];
                worst = std::fmax(worst, std::fabs(dot - (r == c ? 1 : 0)));
            }
        }
        if (worst > kOrthonormal) {
            return refuse(
                "%s: the rotation of pose %d of %s is not orthonormal: R'R - I has an "
                "element of %.3g (at most %g)",
                call.name, k + 1, values.name, worst, kOrthonormal);
        }
        const double det = T[0] * (T[5] * T[10] - T[9] * T[6]) -
                           T[4] * (T[1] * T[10] - T[9] * T[2]) + T[8] * (T[1] * T[6] - T[5] * T[2]);
        if (!(det > 0)) {
            return refuse("%s: the rotation of pose %d of %s is a reflection (determinant %.3g)",
                          call.name, k + 1, values.name, det);
        }
    }
    return true;
}

bool check_result_size(const host::Call& call, int64_t rows, int64_t cols) {
    if (rows > kMostElements || cols > kMostElements || (rows > 0 && cols > kMostElements / rows)) {
        return refuse(
            "%s: a result of %lld x %lld has more elements than a Scilab matrix holds "
            "(%lld)",
            call.name, static_cast<long long>(rows), static_cast<long long>(cols),
            static_cast<long long>(kMostElements));
    }
    return true;
}

scilabVar create_result(const host::Call& call, int64_t rows, int64_t cols, double*& data) {
    if (!check_result_size(call, rows, cols)) {
        return nullptr;
    }
    const bool none = rows == 0 || cols == 0;  // the host keeps an empty matrix as 0 x 0
    return host::create_matrix(call, none ? 0 : static_cast<int>(rows),
                               none ? 0 : static_cast<int>(cols), data);
}

scilabVar create_plan(const host::Call& call, int64_t joints, int64_t segments, double*& header,
                      VandraSegment*& plan) {
    scilabVar result = create_result(call, VANDRA_SEGMENT_DOUBLES, 1 + joints * segments, header);
    if (result == nullptr) {
        return nullptr;
    }
    for (int i = 0; i < VANDRA_SEGMENT_DOUBLES; ++i) {
        header[i] = 0;
    }
    header[VANDRA_PLAN_JOINTS] = static_cast<double>(joints);
    header[VANDRA_PLAN_SEGMENTS] = static_cast<double>(segments);
    plan = reinterpret_cast<VandraSegment*>(header + VANDRA_SEGMENT_DOUBLES);
    return result;
}

}  // namespace traj
}  // namespace vandra_gw
