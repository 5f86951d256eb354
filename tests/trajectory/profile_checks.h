// What the trajectory tests measure on a plan: its states at given times, dense samples with the
// largest speed and acceleration, and the meeting of consecutive segments.
#ifndef VANDRA_TEST_PROFILE_CHECKS_H
#define VANDRA_TEST_PROFILE_CHECKS_H

#include <cmath>
#include <cstdint>
#include <vector>

#include "vandra_trajectory.h"

namespace profile {

struct State {
    double q;
    double qd;
    double qdd;
};

// Joint k of a plan at time t, through vandra_traj_sample.
inline State at(const std::vector<VandraSegment>& plan, int joints, int k, double t) {
    const int32_t segments = static_cast<int32_t>(plan.size()) / joints;
    std::vector<double> q(joints), qd(joints), qdd(joints);
    vandra_traj_sample(plan.data(), joints, segments, &t, 1, q.data(), qd.data(), qdd.data());
    return {q[k], qd[k], qdd[k]};
}

// The polynomial of one segment at t, derivatives 0 to 3.
inline std::vector<double> derivatives(const VandraSegment& s, double t) {
    const double u = t - s.anchor;
    const double* c = s.c;
    return {c[0] + u * (c[1] + u * (c[2] + u * (c[3] + u * (c[4] + u * c[5])))),
            c[1] + u * (2 * c[2] + u * (3 * c[3] + u * (4 * c[4] + u * 5 * c[5]))),
            2 * c[2] + u * (6 * c[3] + u * (12 * c[4] + u * 20 * c[5])),
            6 * c[3] + u * (24 * c[4] + u * 60 * c[5])};
}

// The largest difference of derivative `order` between the segments of one joint where they
// meet, relative to `scale`.
inline double worst_seam(const VandraSegment* segments, int count, int order) {
    double worst = 0;
    for (int s = 0; s + 1 < count; ++s) {
        const double t = segments[s].end;
        const double jump =
            std::fabs(derivatives(segments[s], t)[order] - derivatives(segments[s + 1], t)[order]);
        worst = jump > worst ? jump : worst;
    }
    return worst;
}

// Dense samples of one joint over [t0, t1]: the largest |qd|, |qdd|, and the samples themselves.
struct Peaks {
    double speed = 0;
    double accel = 0;
};

inline Peaks peaks(const std::vector<VandraSegment>& plan, int joints, int k, double t0, double t1,
                   int samples = 20001) {
    const int32_t segments = static_cast<int32_t>(plan.size()) / joints;
    std::vector<double> t(samples);
    for (int j = 0; j < samples; ++j) {
        t[j] = t0 + (t1 - t0) * j / (samples - 1);
    }
    std::vector<double> qd(static_cast<std::size_t>(samples) * joints);
    std::vector<double> qdd(qd.size());
    vandra_traj_sample(plan.data(), joints, segments, t.data(), samples, nullptr, qd.data(),
                       qdd.data());
    Peaks p;
    for (int j = 0; j < samples; ++j) {
        p.speed = std::fmax(p.speed, std::fabs(qd[j + static_cast<std::size_t>(k) * samples]));
        p.accel = std::fmax(p.accel, std::fabs(qdd[j + static_cast<std::size_t>(k) * samples]));
    }
    return p;
}

// The largest |qd| and |qdd| of a joint's segments from their polynomials: at the ends of every
// segment and where a derivative of a cubic has its extremum inside (every planner but the
// quintic writes cubics at most).
inline Peaks exact_peaks(const VandraSegment* segments, int count) {
    Peaks p;
    for (int s = 0; s < count; ++s) {
        const VandraSegment& g = segments[s];
        std::vector<double> times = {g.start, g.end};
        if (g.c[3] != 0) {  // qd is a parabola: its vertex
            const double t = g.anchor - g.c[2] / (3 * g.c[3]);
            if (t > g.start && t < g.end) {
                times.push_back(t);
            }
        }
        for (double t : times) {
            const std::vector<double> d = derivatives(g, t);
            p.speed = std::fmax(p.speed, std::fabs(d[1]));
            p.accel = std::fmax(p.accel, std::fabs(d[2]));
        }
    }
    return p;
}

}  // namespace profile

#endif  // VANDRA_TEST_PROFILE_CHECKS_H
