// Trapezoids and triangles of velocity: the shortest times against their closed forms, the
// limits reached by the time-optimal move and never exceeded by a longer one, the least peak
// acceleration of a longer move, both ends exact, position and velocity continuous at every
// phase change, and a move of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profile_checks.h"

namespace {

struct Move {
    const char* what;
    double q0, q1, vmax, amax;
    double expected_time;  // closed form
    bool triangle;
};

const Move kMoves[] = {
    {"trapezoid", 0, 2, 1, 1, 2.0 / 1 + 1.0 / 1, false},
    {"trapezoid, backwards", 1, -4, 1, 0.5, 5.0 / 1 + 1 / 0.5, false},
    {"triangle", 0, 0.5, 1, 1, 2 * std::sqrt(0.5), true},
    {"triangle, backwards", 3, 2.9, 1.5, 4, 2 * std::sqrt(0.1 / 4), true},
    {"vmax reached at the peak exactly", 0, 1, 1, 1, 2, true},
    {"tiny move", 0, 1e-9, 1, 10, 2 * std::sqrt(1e-10), true},
};

std::vector<VandraSegment> plan_of(const Move& m, double duration) {
    std::vector<VandraSegment> plan(VANDRA_TRAPEZOID_SEGMENTS);
    vandra_trapezoid_plan(0, m.q0, m.q1, m.vmax, duration, plan.data());
    return plan;
}

TEST(Trapezoid, ShortestTimesAreTheClosedForms) {
    for (const Move& m : kMoves) {
        EXPECT_NEAR(vandra_trapezoid_time(m.q1 - m.q0, m.vmax, m.amax), m.expected_time,
                    1e-15 * m.expected_time)
            << m.what;
    }
    EXPECT_EQ(vandra_trapezoid_time(0, 1, 1), 0);
}

// At its shortest time the move reaches amax, and vmax where it cruises; the triangle peaks at
// sqrt(d amax).
TEST(Trapezoid, TheTimeOptimalMoveReachesItsLimits) {
    for (const Move& m : kMoves) {
        const double d = std::fabs(m.q1 - m.q0);
        const double T = vandra_trapezoid_time(d, m.vmax, m.amax);
        const std::vector<VandraSegment> plan = plan_of(m, T);
        const profile::Peaks p = profile::exact_peaks(plan.data(), 3);
        const double speed = m.triangle ? std::sqrt(d * m.amax) : m.vmax;
        EXPECT_NEAR(p.speed, speed, 1e-12 * speed) << m.what;
        EXPECT_NEAR(p.accel, m.amax, 1e-12 * m.amax) << m.what;
        EXPECT_LE(p.speed, m.vmax * (1 + 1e-12)) << m.what;
        const profile::Peaks sampled = profile::peaks(plan, 1, 0, -1, T + 1);
        EXPECT_LE(sampled.speed, p.speed * (1 + 1e-12)) << m.what;
        EXPECT_LE(sampled.accel, p.accel * (1 + 1e-12)) << m.what;
    }
}

// Given more time, the least peak acceleration: a triangle (4 d / T^2) while its peak 2 d / T is
// within vmax, else a cruise at vmax.
TEST(Trapezoid, ALongerMoveTakesTheLeastAcceleration) {
    for (const Move& m : kMoves) {
        const double d = std::fabs(m.q1 - m.q0);
        for (double stretch : {1.01, 1.5, 4.0}) {
            const double T = stretch * vandra_trapezoid_time(d, m.vmax, m.amax);
            const std::vector<VandraSegment> plan = plan_of(m, T);
            const profile::Peaks p = profile::exact_peaks(plan.data(), 3);
            const bool triangle = 2 * d / T <= m.vmax;
            const double accel = triangle ? 4 * d / (T * T) : m.vmax / (T - d / m.vmax);
            EXPECT_NEAR(p.accel, accel, 1e-12 * accel) << m.what << ", " << stretch;
            EXPECT_LE(p.accel, m.amax * (1 + 1e-12)) << m.what << ", " << stretch;
            EXPECT_LE(p.speed, m.vmax * (1 + 1e-12)) << m.what << ", " << stretch;
            EXPECT_EQ(plan.back().end, T) << m.what;
        }
    }
}

TEST(Trapezoid, EndsAreExactAndPhasesMeet) {
    for (const Move& m : kMoves) {
        const double T = 1.2 * vandra_trapezoid_time(m.q1 - m.q0, m.vmax, m.amax);
        const std::vector<VandraSegment> plan = plan_of(m, T);
        const profile::State start = profile::at(plan, 1, 0, 0);
        const profile::State end = profile::at(plan, 1, 0, T);
        EXPECT_EQ(start.q, m.q0) << m.what;
        EXPECT_EQ(start.qd, 0) << m.what;
        EXPECT_EQ(end.q, m.q1) << m.what;
        EXPECT_EQ(end.qd, 0) << m.what;
        const double scale = std::fabs(m.q1 - m.q0) + std::fabs(m.q0);
        EXPECT_LE(profile::worst_seam(plan.data(), 3, 0), 1e-15 * scale + 1e-300) << m.what;
        EXPECT_LE(profile::worst_seam(plan.data(), 3, 1), 1e-14 * m.vmax) << m.what;
    }
}

TEST(Trapezoid, NoDistanceIsConstant) {
    std::vector<VandraSegment> plan(3);
    vandra_trapezoid_plan(0.5, -2, -2, 1, 3, plan.data());
    for (double t : {0.0, 0.5, 1.0, 3.5, 9.0}) {
        const profile::State s = profile::at(plan, 1, 0, t);
        EXPECT_EQ(s.q, -2);
        EXPECT_EQ(s.qd, 0);
        EXPECT_EQ(s.qdd, 0);
    }
    vandra_trapezoid_plan(0, -2, -2, 1, 0, plan.data());  // and of no duration
    EXPECT_EQ(profile::at(plan, 1, 0, 0).q, -2);
}

}  // namespace
