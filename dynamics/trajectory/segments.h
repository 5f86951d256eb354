// Filling segments of a plan: the helpers every planner of the trajectory room uses. Private to
// libVandra.
#ifndef VANDRA_TRAJECTORY_SEGMENTS_H
#define VANDRA_TRAJECTORY_SEGMENTS_H

#include "vandra_trajectory.h"

namespace vandra {
namespace trajectory {

// The polynomial c0 + c1 u + c2 u^2 + c3 u^3 (u = t - anchor) over [start, end].
inline void set_segment(VandraSegment& segment, double start, double end, double anchor, double c0,
                        double c1 = 0, double c2 = 0, double c3 = 0, double c4 = 0, double c5 = 0) {
    segment.start = start;
    segment.end = end;
    segment.anchor = anchor;
    segment.c[0] = c0;
    segment.c[1] = c1;
    segment.c[2] = c2;
    segment.c[3] = c3;
    segment.c[4] = c4;
    segment.c[5] = c5;
}

// A joint that stays at q over [start, end] in `count` segments, all but the last of no length.
inline void hold(VandraSegment* segments, int count, double start, double end, double q) {
    for (int s = 0; s < count; ++s) {
        set_segment(segments[s], start, s + 1 < count ? start : end, start, q);
    }
}

// The rest-to-rest move from q0 at t0 over `duration` when it does not move: with no distance it
// holds q0, with no time its end q1. True when it has so filled the `count` segments.
inline bool held_still(VandraSegment* segments, int count, double t0, double q0, double q1,
                       double duration) {
    if (q1 - q0 != 0 && duration > 0) {
        return false;
    }
    hold(segments, count, t0, t0 + duration, q1 - q0 == 0 ? q0 : q1);
    return true;
}

// Makes the boundaries b[0] <= b[1] <= ... <= b[count - 1] of consecutive segments ordered where
// rounding has put one a little before the one preceding it, the first and last kept.
inline void order_boundaries(double* b, int count) {
    const double last = b[count - 1];
    for (int i = 1; i < count; ++i) {
        b[i] = b[i] < b[i - 1] ? b[i - 1] : b[i] > last ? last : b[i];
    }
}

// -1, 0 or 1.
inline double sign_of(double x) {
    return x > 0 ? 1.0 : x < 0 ? -1.0 : 0.0;
}

}  // namespace trajectory
}  // namespace vandra

#endif  // VANDRA_TRAJECTORY_SEGMENTS_H
