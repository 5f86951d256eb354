// Sampling plans: every joint's position, velocity and acceleration at given times, and the
// sample times of a motion at a fixed step.
#include <cmath>

#include "sampling.h"

namespace {

using vandra::trajectory::State;

// One joint's column of each result that is asked for.
void sample_joint(const VandraSegment* segments, int32_t count, const double* t, int32_t samples,
                  double* q, double* qd, double* qdd) {
    using namespace vandra::trajectory;
    const double first = segments[0].start;
    const double last = segments[count - 1].end;
    int32_t at = 0;
    double previous = -INFINITY;
    for (int32_t j = 0; j < samples; ++j) {
        const double time = clamp(t[j], first, last);
        at = follow(segments, count, time, previous, at);
        previous = time;
        const State s = evaluate(segments[at], time);
        if (q != nullptr) {
            q[j] = s.q;
        }
        if (qd != nullptr) {
            qd[j] = s.qd;
        }
        if (qdd != nullptr) {
            qdd[j] = s.qdd;
        }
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
