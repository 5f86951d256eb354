// Evaluating one joint's segments at a time: the segment a time falls on and the polynomial's
// value and derivatives there. Private to libVandra; vandra_traj_sample and the Cartesian
// sampler share it.
#ifndef VANDRA_TRAJECTORY_SAMPLING_H
#define VANDRA_TRAJECTORY_SAMPLING_H

#include <cstdint>

#include "vandra_trajectory.h"

namespace vandra {
namespace trajectory {

// The first of the `count` segments whose end is not before t; the last from its end on, so that
// the end of a motion is taken from the segment anchored there even after segments of no length.
inline int32_t locate(const VandraSegment* segments, int32_t count, double t) {
    if (t >= segments[count - 1].end) {
        return count - 1;
    }
    int32_t low = 0;
    int32_t high = count - 1;
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        if (segments[middle].end < t) {
            low = middle + 1;
        } else {
            high = middle;
        }
    }
    return low;
}

// Finds the segment for t, by a walk forward from `at` when t has not gone back since the last
// call (`previous`), else by locate: both give locate's segment.
inline int32_t follow(const VandraSegment* segments, int32_t count, double t, double previous,
                      int32_t at) {
    if (!(t >= previous) || t >= segments[count - 1].end) {
        return locate(segments, count, t);
    }
    while (at + 1 < count && segments[at].end < t) {
        ++at;
    }
    return at;
}

// Position, velocity and acceleration.
struct State {
    double q;
    double qd;
    double qdd;
};

inline double clamp(double t, double first, double last) {
    return t < first ? first : t > last ? last : t;
}

// The polynomial and its first two derivatives at t, one at a time (so that a loop over many
// times computes only what it is asked for), and all three.
inline double position(const VandraSegment& segment, double t) {
    const double* c = segment.c;
    const double u = t - segment.anchor;
    return c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * (c[4] + u * c[5]))));
}

inline double velocity(const VandraSegment& segment, double t) {
    const double* c = segment.c;
    const double u = t - segment.anchor;
    return c[1] + u * (2 * c[2] + u * (3 * c[3] + u * (4 * c[4] + u * (5 * c[5]))));
}

inline double acceleration(const VandraSegment& segment, double t) {
    const double* c = segment.c;
    const double u = t - segment.anchor;
    return 2 * c[2] + u * (6 * c[3] + u * (12 * c[4] + u * (20 * c[5])));
}

inline State evaluate(const VandraSegment& segment, double t) {
    return State{position(segment, t), velocity(segment, t), acceleration(segment, t)};
}

}  // namespace trajectory
}  // namespace vandra

#endif  // VANDRA_TRAJECTORY_SAMPLING_H
