// The seven-phase move of limited jerk: shortest times against the closed forms of its four
// cases, its limits reached where they bind and never exceeded, position, velocity and
// acceleration continuous at every phase change, both ends exact, a stretched move's peaks
// scaled down by the powers of the stretch, and a move of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profile_checks.h"

namespace {

struct Move {
    const char* what;
    double d, vmax, amax, jmax;
    double expected_time;  // closed form
    double speed, accel;   // the time-optimal move's peaks
};

const double kTj = std::cbrt(0.1 / 2);
const double kTa = 0.25 + std::sqrt(0.0625 + 2.0);

const Move kMoves[] = {
    // x / v + v / a + a / j
    {"vmax and amax reached", 10, 1, 1, 2, 10 + 1 + 0.5, 1, 1},
    // x / v + 2 sqrt(v / j)
    {"vmax reached, amax not", -10, 1, 2, 1, 10 + 2, 1, 1},
    // a / j + sqrt(a^2 / j^2 + 4 x / a)
    {"amax reached, vmax not", 2, 10, 1, 2, 0.5 + std::sqrt(0.25 + 8), 1 * (kTa - 0.5), 1},
    // 4 (x / (2 j))^(1/3)
    {"neither reached", 0.1, 10, 10, 1, 4 * kTj, kTj* kTj, kTj},
};

std::vector<VandraSegment> plan_of(const Move& m, double duration) {
    std::vector<VandraSegment> plan(VANDRA_SCURVE_SEGMENTS);
    vandra_scurve_plan(0, 0.25, 0.25 + m.d, m.vmax, m.amax, m.jmax, duration, plan.data());
    return plan;
}

double peak_jerk(const std::vector<VandraSegment>& plan) {
    double jerk = 0;
    for (const VandraSegment& s : plan) {
        if (s.end > s.start) {
            jerk = std::fmax(jerk, std::fabs(6 * s.c[3]));
        }
    }
    return jerk;
}

TEST(SCurve, ShortestTimesAreTheClosedForms) {
    for (const Move& m : kMoves) {
        EXPECT_NEAR(vandra_scurve_time(m.d, m.vmax, m.amax, m.jmax), m.expected_time,
                    1e-14 * m.expected_time)
            << m.what;
    }
    EXPECT_EQ(vandra_scurve_time(0, 1, 1, 1), 0);
}

TEST(SCurve, TheTimeOptimalMoveReachesWhatBindsAndNoMore) {
    for (const Move& m : kMoves) {
        const double T = vandra_scurve_time(m.d, m.vmax, m.amax, m.jmax);
        const std::vector<VandraSegment> plan = plan_of(m, T);
        const profile::Peaks p = profile::exact_peaks(plan.data(), VANDRA_SCURVE_SEGMENTS);
        EXPECT_NEAR(p.speed, m.speed, 1e-12 * m.speed) << m.what;
        EXPECT_NEAR(p.accel, m.accel, 1e-12 * m.accel) << m.what;
        EXPECT_NEAR(peak_jerk(plan), m.jmax, 1e-12 * m.jmax) << m.what;
        EXPECT_LE(p.speed, m.vmax * (1 + 1e-12)) << m.what;
        EXPECT_LE(p.accel, m.amax * (1 + 1e-12)) << m.what;
        const profile::Peaks sampled = profile::peaks(plan, 1, 0, 0, T);
        EXPECT_LE(sampled.speed, p.speed * (1 + 1e-12)) << m.what;
        EXPECT_LE(sampled.accel, p.accel * (1 + 1e-12)) << m.what;
    }
}

TEST(SCurve, PhasesMeetAndEndsAreExact) {
    for (const Move& m : kMoves) {
        const double T = vandra_scurve_time(m.d, m.vmax, m.amax, m.jmax);
        const std::vector<VandraSegment> plan = plan_of(m, T);
        EXPECT_LE(profile::worst_seam(plan.data(), 7, 0), 1e-14 * std::fabs(m.d)) << m.what;
        EXPECT_LE(profile::worst_seam(plan.data(), 7, 1), 1e-13 * m.speed) << m.what;
        EXPECT_LE(profile::worst_seam(plan.data(), 7, 2), 1e-12 * m.accel) << m.what;
        const profile::State start = profile::at(plan, 1, 0, 0);
        const profile::State end = profile::at(plan, 1, 0, T);
        EXPECT_EQ(start.q, 0.25);
        EXPECT_EQ(end.q, 0.25 + m.d);
        EXPECT_EQ(start.qd, 0);
        EXPECT_EQ(end.qd, 0);
        EXPECT_EQ(start.qdd, 0);
        EXPECT_EQ(end.qdd, 0);
        for (std::size_t s = 1; s < plan.size(); ++s) {
            EXPECT_EQ(plan[s].start, plan[s - 1].end) << m.what;
            EXPECT_LE(plan[s].start, plan[s].end) << m.what;
        }
    }
}

// Stretched by r in time, a profile's speed, acceleration and jerk are r, r^2, r^3 times lower.
TEST(SCurve, AStretchedMoveHasPeaksScaledDown) {
    for (const Move& m : kMoves) {
        const double T = vandra_scurve_time(m.d, m.vmax, m.amax, m.jmax);
        const double r = 1.7;
        const std::vector<VandraSegment> plan = plan_of(m, r * T);
        const profile::Peaks p = profile::exact_peaks(plan.data(), VANDRA_SCURVE_SEGMENTS);
        EXPECT_NEAR(p.speed, m.speed / r, 1e-12 * m.speed) << m.what;
        EXPECT_NEAR(p.accel, m.accel / (r * r), 1e-12 * m.accel) << m.what;
        EXPECT_NEAR(peak_jerk(plan), m.jmax / (r * r * r), 1e-12 * m.jmax) << m.what;
        EXPECT_EQ(profile::at(plan, 1, 0, r * T).q, 0.25 + m.d) << m.what;
    }
}

TEST(SCurve, NoDistanceIsConstant) {
    std::vector<VandraSegment> plan(7);
    vandra_scurve_plan(0, 1, 1, 1, 1, 1, 2, plan.data());
    for (double t : {0.0, 1.0, 2.0}) {
        EXPECT_EQ(profile::at(plan, 1, 0, t).q, 1);
        EXPECT_EQ(profile::at(plan, 1, 0, t).qd, 0);
    }
}

}  // namespace
