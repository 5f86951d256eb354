// Motions of all joints through via points on one timing: straight lines in joint space between
// the rows, with a parabolic blend at each row (or a stop at each row), under per-joint speed and
// acceleration limits.
//
// Timing with blends, over the distinct rows P_0 .. P_m: line i from P_i to P_i+1 lasts h_i and
// has the velocity (P_i+1 - P_i) / h_i; the motion is at rest before P_0 and after P_m. At row i
// the velocity changes from line i-1's to line i's in a blend of duration b_i centred on the time
// the lines meet at P_i, each joint at a constant acceleration. The blends at the two ends of a
// line take at most the whole of it (b_i / 2 + b_i+1 / 2 <= h_i), so that they never overlap.
// Each line first lasts as long as its fastest joint needs at its speed limit; a line too short
// for a blend at one of its ends is then lengthened until the blends fit (fit_blends). The motion
// begins with the first blend, at time 0.
#include <cmath>
#include <limits>

#include "trajectory/segments.h"

namespace {

using vandra::trajectory::set_segment;

// The rows as the planner sees them: the distinct ones, by their index into Q.
struct Rows {
    int32_t joints;
    const double* Q;
    int32_t ld;
    const double* rows;  // indices of the distinct rows, as doubles in the work area
    int32_t count;

    double at(int32_t row, int32_t joint) const {
        return Q[static_cast<int64_t>(rows[row]) + static_cast<int64_t>(joint) * ld];
    }
    // Joint k's velocity on line i (of duration h), 0 before the first row and after the last.
    double velocity(int32_t line, int32_t joint, const double* h) const {
        if (line < 0 || line + 1 >= count) {
            return 0;
        }
        return (at(line + 1, joint) - at(line, joint)) / h[line];
    }
};

bool same_row(const double* Q, int32_t ld, int32_t joints, int32_t a, int32_t b) {
    for (int32_t k = 0; k < joints; ++k) {
        if (Q[a + static_cast<int64_t>(k) * ld] != Q[b + static_cast<int64_t>(k) * ld]) {
            return false;
        }
    }
    return true;
}

// Each line's duration at the speed limits of its fastest joint.
void speed_durations(const Rows& r, const double* vmax, double* h) {
    for (int32_t i = 0; i + 1 < r.count; ++i) {
        double longest = 0;
        for (int32_t k = 0; k < r.joints; ++k) {
            const double t = std::fabs(r.at(i + 1, k) - r.at(i, k)) / vmax[k];
            longest = t > longest ? t : longest;
        }
        // A line too short for its time to be a normal number still gets one, so that its
        // velocity stays finite.
        h[i] = longest > 0 ? longest : std::numeric_limits<double>::min();
    }
}

// The blend at row i: the time its largest velocity change takes at the acceleration limit.
double blend_duration(const Rows& r, const double* amax, const double* h, int32_t i) {
    double longest = 0;
    for (int32_t k = 0; k < r.joints; ++k) {
        const double change = r.velocity(i, k, h) - r.velocity(i - 1, k, h);
        const double t = std::fabs(change) / amax[k];
        longest = t > longest ? t : longest;
    }
    return longest;
}

// The time the blends at the two ends of line i take of it: half of each.
double blends_of_line(const Rows& r, const double* amax, const double* h, int32_t i) {
    return (blend_duration(r, amax, h, i) + blend_duration(r, amax, h, i + 1)) / 2;
}

constexpr double kSlack = 1e-14;  // rounding of a blend that fits exactly

bool line_fits(const Rows& r, const double* amax, const double* h, int32_t i) {
    return !(blends_of_line(r, amax, h, i) > h[i] * (1 + kSlack));
}

// The shortest duration of line i, no shorter than now, that leaves room for its blends, the
// other lines as they are: by bisection between the present duration and one that surely fits.
// A blend changes the velocity of line i into that of a line next to it; at duration h the
// blends take at most (|dq| / h + |v|) / amax of it for each joint, c1 / h + c2 over the joints,
// which h = (c2 + sqrt(c2^2 + 4 c1)) / 2 equals.
void lengthen_line(const Rows& r, const double* amax, double* h, int32_t i) {
    double root_c1 = 0;  // sqrt(c1), taken joint by joint: c1 itself can be too small for a double
    double c2 = 0;
    for (int32_t k = 0; k < r.joints; ++k) {
        root_c1 = std::fmax(root_c1,
                            std::sqrt(std::fabs(r.at(i + 1, k) - r.at(i, k))) / std::sqrt(amax[k]));
        const double before = std::fabs(r.velocity(i - 1, k, h));
        const double after = std::fabs(r.velocity(i + 1, k, h));
        c2 = std::fmax(c2, (before > after ? before : after) / amax[k]);
    }
    double low = h[i];
    double high = (c2 + std::hypot(c2, 2 * root_c1)) / 2 * (1 + 4 * kSlack);
    const double given = h[i];
    h[i] = high;
    if (!line_fits(r, amax, h, i) || !(high > low)) {
        h[i] = high > given ? high : given;
        return;
    }
    for (int step = 0; step < 200 && high - low > 1e-15 * high; ++step) {
        h[i] = low + (high - low) / 2;
        if (line_fits(r, amax, h, i)) {
            high = h[i];
        } else {
            low = h[i];
        }
    }
    h[i] = high;
}

// Lengthens the lines until every blend fits beside them, then sets b. A line that leaves no
// room for a blend at one of its ends is lengthened until it does, and only it: its neighbours
// keep their speed. That can make a blend next to it larger, so the lines are fixed in passes;
// should they not settle within a few passes, every line is slowed down by the one factor that
// makes every blend fit at once (their velocities, and with them the blends, shrink by it while
// the lines grow by it).
void fit_blends(const Rows& r, const double* amax, double* h, double* b) {
    const int32_t lines = r.count - 1;
    bool fits = lines <= 0;
    for (int pass = 0; pass < 8 + r.count && !fits; ++pass) {
        fits = true;
        for (int32_t i = 0; i < lines; ++i) {
            if (!line_fits(r, amax, h, i)) {
                fits = false;
                lengthen_line(r, amax, h, i);
            }
        }
    }
    double largest = 1;
    for (int32_t i = 0; i < lines && !fits; ++i) {
        const double need = blends_of_line(r, amax, h, i);
        largest =
            std::fmax(largest, need > h[i] ? std::sqrt(need) / std::sqrt(h[i]) * (1 + kSlack) : 1);
    }
    for (int32_t i = 0; i < lines; ++i) {
        h[i] *= largest;
    }
    for (int32_t i = 0; i < r.count; ++i) {
        b[i] = blend_duration(r, amax, h, i);
    }
}

// Joint k's segments with blends: blend 0, line 0, blend 1, ..., blend m (2 m + 1 segments).
// Returns the end time.
double write_blended(const Rows& r, int32_t k, const double* h, const double* b,
                     VandraSegment* out) {
    const int32_t m = r.count - 1;
    double via = b[0] / 2;  // when the lines meet at row i
    double start = 0;       // where the next segment begins
    for (int32_t i = 0; i <= m; ++i) {
        const double before = r.velocity(i - 1, k, h);
        const double after = r.velocity(i, k, h);
        const double p = r.at(i, k);
        const double half = b[i] / 2;
        const double end = via + half > start ? via + half : start;
        const double curvature = b[i] > 0 ? (after - before) / (2 * b[i]) : 0;
        if (i == 0) {  // from rest, about the start
            set_segment(out[0], 0, end, 0, p, 0, curvature);
        } else if (i == m) {  // to rest, about the end
            set_segment(out[2 * i], start, end, end, p, 0, curvature);
        } else {
            set_segment(out[2 * i], start, end, via, p + (after - before) * b[i] / 8,
                        (before + after) / 2, curvature);
        }
        start = end;
        if (i == m) {
            break;
        }
        const double next_via = via + h[i];
        double line_end = next_via - b[i + 1] / 2;
        line_end = line_end > start ? line_end : start;
        set_segment(out[2 * i + 1], start, line_end, via, p, after);
        start = line_end;
        via = next_via;
    }
    return start;
}

}  // namespace

int64_t vandra_via_segments(int32_t points, int32_t blend) {
    if (points <= 1) {
        return 1;
    }
    return blend != 0 ? 2 * int64_t{points} - 1 : 3 * (int64_t{points} - 1);
}

int64_t vandra_via_work_size(int32_t points) {
    return 3 * int64_t{points > 0 ? points : 0};
}

double vandra_via_plan(int32_t joints, int32_t points, const double* Q, int32_t ld,
                       const double* vmax, const double* amax, int32_t blend, double* work,
                       VandraSegment* plan) {
    if (points <= 0) {  // no row to hold: nothing is read or written
        return 0;
    }
    const int64_t segments = vandra_via_segments(points, blend);
    double* rows = work;
    double* h = work + points;
    double* b = work + 2 * int64_t{points};
    int32_t count = 0;
    for (int32_t i = 0; i < points; ++i) {
        if (count == 0 || !same_row(Q, ld, joints, static_cast<int32_t>(rows[count - 1]), i)) {
            rows[count++] = i;
        }
    }
    double duration = 0;
    if (blend != 0) {
        const Rows r{joints, Q, ld, rows, count};
        speed_durations(r, vmax, h);
        fit_blends(r, amax, h, b);
        for (int32_t k = 0; k < joints; ++k) {
            duration = write_blended(r, k, h, b, plan + k * segments);
        }
    } else {
        // One blended motion of two rows per line, one after the other.
        double start = 0;
        for (int32_t i = 0; i + 1 < count; ++i) {
            const Rows r{joints, Q, ld, rows + i, 2};
            speed_durations(r, vmax, h);
            fit_blends(r, amax, h, b);
            double end = start;
            for (int32_t k = 0; k < joints; ++k) {
                VandraSegment* out = plan + k * segments + 3 * int64_t{i};
                end = write_blended(r, k, h, b, out);
                for (int s = 0; s < 3; ++s) {
                    out[s].start += start;
                    out[s].end += start;
                    out[s].anchor += start;
                }
            }
            start = end + start;
        }
        duration = start;
    }
    // The rows that repeated one before: segments of no length at the end, holding the last row.
    const int64_t used = count > 1 ? vandra_via_segments(count, blend) : 0;
    for (int32_t k = 0; k < joints; ++k) {
        VandraSegment* out = plan + k * segments;
        const double last = Q[static_cast<int64_t>(rows[count - 1]) + static_cast<int64_t>(k) * ld];
        for (int64_t s = used; s < segments; ++s) {
            set_segment(out[s], s == 0 ? 0 : duration, duration, duration, last);
        }
    }
    return duration;
}
