// Sampling plans: every joint's position, velocity and acceleration at given times, and the
// sample times of a motion at a fixed step.
#include <cmath>

#include "trajectory/sampling.h"

namespace {

// Whether locate puts the time t, held at the ends of the joint's span, on segment `at`: the
// segments share the time line, segment s taking (end of s - 1, end of s], the first from the
// start of time, the last from its end on. (Times on a segment of no length are given to the one
// before; saying so here too would only end a run of samples early, not change a value.)
bool on_segment(const VandraSegment* segments, int32_t count, int32_t at, double t) {
    const double last = segments[count - 1].end;
    if (at == count - 1) {
        return t >= last || at == 0 || t > segments[at - 1].end;
    }
    return (at == 0 || t > segments[at - 1].end) && t <= segments[at].end && t < last;
}

// One joint's column of each result that is asked for. The samples go in runs on one segment,
// each run evaluated in a loop of its own, which the compiler can keep in vector registers.
void sample_joint(const VandraSegment* segments, int32_t count, const double* t, int32_t samples,
                  double* q, double* qd, double* qdd) {
    using namespace vandra::trajectory;
    const double first = segments[0].start;
    const double last = segments[count - 1].end;
    int32_t at = 0;
    double previous = -INFINITY;
    for (int32_t j = 0; j < samples;) {
        at = follow(segments, count, clamp(t[j], first, last), previous, at);
        int32_t end = j + 1;
        while (end < samples && on_segment(segments, count, at, clamp(t[end], first, last))) {
            ++end;
        }
        const VandraSegment& s = segments[at];
        if (q != nullptr) {
            for (int32_t i = j; i < end; ++i) {
                q[i] = position(s, clamp(t[i], first, last));
            }
        }
        if (qd != nullptr) {
            for (int32_t i = j; i < end; ++i) {
                qd[i] = velocity(s, clamp(t[i], first, last));
            }
        }
        if (qdd != nullptr) {
            for (int32_t i = j; i < end; ++i) {
                qdd[i] = acceleration(s, clamp(t[i], first, last));
            }
        }
        previous = clamp(t[end - 1], first, last);
        j = end;
    }
}

double* column(double* matrix, int32_t k, int32_t samples) {
    return matrix == nullptr ? nullptr : matrix + static_cast<int64_t>(k) * samples;
}

}  // namespace

void vandra_traj_sample(const VandraSegment* plan, int32_t joints, int32_t segments,
                        const double* t, int32_t samples, double* Q, double* QD, double* QDD) {
    if (segments <= 0 || samples <= 0) {
        return;
    }
    for (int32_t k = 0; k < joints; ++k) {
        sample_joint(plan + static_cast<int64_t>(k) * segments, segments, t, samples,
                     column(Q, k, samples), column(QD, k, samples), column(QDD, k, samples));
    }
}

double vandra_traj_time_count(double duration, double dt) {
    constexpr double kEnough = 1e-9;  // a step short of the end by less counts as the end
    const double steps = std::ceil(duration / dt - kEnough);
    return (steps > 0 ? steps : 0) + 1;
}

void vandra_traj_times(double duration, double dt, int32_t count, double* t) {
    for (int32_t j = 0; j + 1 < count; ++j) {
        t[j] = j * dt;
    }
    if (count > 0) {
        t[count - 1] = duration;
    }
}
