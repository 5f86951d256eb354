// The quintic between two states: both ends met exactly, the halves meeting in position,
// velocity and acceleration, the closed-form extremes of the rest-to-rest move, a velocity and
// acceleration that are the derivatives of the position, and a move of no length.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "profile_checks.h"

namespace {

struct Ends {
    const char* what;
    double t0, t1, q0, q1, qd0, qd1, qdd0, qdd1;
};

const Ends kCases[] = {
    {"rest to rest", 0, 2, -0.5, 1.25, 0, 0, 0, 0},
    {"backwards, late start", 3.5, 4.25, 2, -1, 0, 0, 0, 0},
    {"end velocities", 0, 1, 0, 1, 0.5, -2, 0, 0},
    {"end accelerations", 0, 1.5, 1, 1.5, 0, 0, 3, -4},
    {"everything", -1, 0.7, 0.3, -0.2, 1.1, 0.4, -2.5, 6},
    {"no distance, moving ends", 0, 1, 2, 2, 1, 1, 0, 0},
};

std::vector<VandraSegment> plan_of(const Ends& e) {
    std::vector<VandraSegment> plan(VANDRA_QUINTIC_SEGMENTS);
    vandra_quintic_plan(e.t0, e.t1, e.q0, e.q1, e.qd0, e.qd1, e.qdd0, e.qdd1, plan.data());
    return plan;
}

TEST(Quintic, MeetsBothEndsExactly) {
    for (const Ends& e : kCases) {
        const std::vector<VandraSegment> plan = plan_of(e);
        const profile::State start = profile::at(plan, 1, 0, e.t0);
        const profile::State end = profile::at(plan, 1, 0, e.t1);
        EXPECT_EQ(start.q, e.q0) << e.what;
        EXPECT_EQ(start.qd, e.qd0) << e.what;
        EXPECT_EQ(start.qdd, e.qdd0) << e.what;
        EXPECT_EQ(end.q, e.q1) << e.what;
        EXPECT_EQ(end.qd, e.qd1) << e.what;
        EXPECT_EQ(end.qdd, e.qdd1) << e.what;
        // Before and after: the end states.
        EXPECT_EQ(profile::at(plan, 1, 0, e.t0 - 5).q, e.q0) << e.what;
        EXPECT_EQ(profile::at(plan, 1, 0, e.t1 + 5).qdd, e.qdd1) << e.what;
    }
}

// One polynomial written twice: the halves agree at the middle in every derivative, so the
// acceleration is continuous (and so is the jerk).
TEST(Quintic, TheHalvesAreOnePolynomial) {
    for (const Ends& e : kCases) {
        const std::vector<VandraSegment> plan = plan_of(e);
        for (int order = 0; order <= 3; ++order) {
            EXPECT_LT(profile::worst_seam(plan.data(), 2, order), 1e-12) << e.what << ", " << order;
        }
        // And about the far end, the first half's polynomial gives the end state.
        const std::vector<double> d = profile::derivatives(plan[0], e.t1);
        EXPECT_NEAR(d[0], e.q1, 1e-12) << e.what;
        EXPECT_NEAR(d[1], e.qd1, 1e-11) << e.what;
        EXPECT_NEAR(d[2], e.qdd1, 1e-10) << e.what;
    }
}

// Rest to rest over T: s(x) = 10 x^3 - 15 x^4 + 6 x^5 of the distance, peak speed 15/8 d/T at
// the middle, peak acceleration 10 / sqrt(3) d / T^2 at x = 1/2 -+ sqrt(3)/6.
TEST(Quintic, RestToRestHasItsKnownExtremes) {
    const double T = 2.5;
    const double d = -1.75;
    std::vector<VandraSegment> plan(2);
    vandra_quintic_plan(0, T, 0.5, 0.5 + d, 0, 0, 0, 0, plan.data());
    EXPECT_NEAR(profile::at(plan, 1, 0, T / 2).qd, 15.0 / 8 * d / T, 1e-15);
    EXPECT_NEAR(profile::at(plan, 1, 0, T / 2).qdd, 0, 1e-14);
    const double x = 0.5 - std::sqrt(3.0) / 6;
    EXPECT_NEAR(profile::at(plan, 1, 0, x * T).qdd, 10 / std::sqrt(3.0) * d / (T * T), 1e-14);
    const profile::Peaks p = profile::peaks(plan, 1, 0, 0, T);
    EXPECT_NEAR(p.speed, 15.0 / 8 * std::fabs(d) / T, 1e-14);
    EXPECT_LE(p.accel, 10 / std::sqrt(3.0) * std::fabs(d) / (T * T) * (1 + 1e-12));
    for (double x : {0.1, 0.3, 0.5, 0.8}) {
        EXPECT_NEAR(profile::at(plan, 1, 0, x * T).q,
                    0.5 + d * (x * x * x * (10 + x * (-15 + 6 * x))), 1e-15);
    }
}

// The velocity and acceleration are the derivatives of the position: central differences.
TEST(Quintic, RatesAreTheDerivativesOfThePosition) {
    const double h = 1e-5;
    for (const Ends& e : kCases) {
        const std::vector<VandraSegment> plan = plan_of(e);
        for (double x : {0.13, 0.5, 0.77}) {
            const double t = e.t0 + x * (e.t1 - e.t0);
            const profile::State before = profile::at(plan, 1, 0, t - h);
            const profile::State here = profile::at(plan, 1, 0, t);
            const profile::State after = profile::at(plan, 1, 0, t + h);
            EXPECT_NEAR((after.q - before.q) / (2 * h), here.qd, 1e-8) << e.what;
            EXPECT_NEAR((after.qd - before.qd) / (2 * h), here.qdd, 1e-7) << e.what;
        }
    }
}

TEST(Quintic, NoDistanceAtRestIsConstant) {
    std::vector<VandraSegment> plan(2);
    vandra_quintic_plan(0, 3, 1.5, 1.5, 0, 0, 0, 0, plan.data());
    for (double t : {0.0, 0.4, 1.5, 2.9, 3.0}) {
        const profile::State s = profile::at(plan, 1, 0, t);
        EXPECT_EQ(s.q, 1.5);
        EXPECT_EQ(s.qd, 0);
        EXPECT_EQ(s.qdd, 0);
    }
}

}  // namespace
