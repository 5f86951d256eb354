// The checks of a plan that comes from outside the library: a Scilab matrix, or an Xcos block's
// parameters.
#include <cmath>
#include <cstdint>

#include "vandra_trajectory.h"

static_assert(sizeof(VandraSegment) == VANDRA_SEGMENT_DOUBLES * sizeof(double),
              "a segment is the 9 doubles of a column of a plan");

namespace {

bool whole_in(double x, double low, double high) {
    return x >= low && x <= high && x == std::trunc(x);
}

bool finite_segment(const VandraSegment& s) {
    bool finite = std::isfinite(s.start) && std::isfinite(s.end) && std::isfinite(s.anchor);
    for (double c : s.c) {
        finite = finite && std::isfinite(c);
    }
    return finite;
}

}  // namespace

int32_t vandra_traj_check_plan(const double* matrix, int64_t doubles, int32_t* joints,
                               int32_t* segments) {
    if (doubles < VANDRA_SEGMENT_DOUBLES) {
        return -2;
    }
    const double n = matrix[VANDRA_PLAN_JOINTS];
    const double S = matrix[VANDRA_PLAN_SEGMENTS];
    if (!whole_in(n, 0, INT32_MAX) || !whole_in(S, 1, INT32_MAX) || n * S > INT32_MAX - 1) {
        return -1;
    }
    if (static_cast<double>(doubles) != VANDRA_SEGMENT_DOUBLES * (1 + n * S)) {
        return -2;
    }
    const double start = matrix[VANDRA_PLAN_START];
    const double end = matrix[VANDRA_PLAN_END];
    if (!std::isfinite(start) || !std::isfinite(end) || end < start) {
        return -3;
    }
    const int32_t count = static_cast<int32_t>(S);
    const int64_t total = static_cast<int64_t>(n) * count;
    const VandraSegment* plan =
        reinterpret_cast<const VandraSegment*>(matrix + VANDRA_SEGMENT_DOUBLES);
    for (int64_t i = 0; i < total; ++i) {
        const VandraSegment& s = plan[i];
        const bool first = i % count == 0;
        if (!finite_segment(s) || s.end < s.start || (!first && s.start != plan[i - 1].end)) {
            return static_cast<int32_t>(i + 2);
        }
    }
    *joints = static_cast<int32_t>(n);
    *segments = count;
    return 0;
}
