// Motions through via points: two rows give the shortest straight-line move (closed form) with
// both rules; with blends the speed and acceleration limits hold everywhere and each blend has a
// joint at its acceleration limit, position and velocity are continuous at every seam, the
// lines run on the straight lines between the rows and the blends cut each corner by dv b / 8;
// without blends the motion stops exactly on every row; repeated rows count once; one row is
// held. Fixed cases and a set of random paths.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "profile_checks.h"

namespace {

struct Path {
    int joints;
    int points;
    std::vector<double> Q;  // points x joints, column-major
    std::vector<double> vmax;
    std::vector<double> amax;

    double at(int i, int k) const { return Q[i + static_cast<std::size_t>(k) * points]; }
};

struct Planned {
    std::vector<VandraSegment> plan;
    int segments;
    double duration;
};

Planned plan_of(const Path& p, int blend) {
    Planned out;
    out.segments = vandra_via_segments(p.points, blend);
    out.plan.resize(static_cast<std::size_t>(out.segments) * p.joints);
    std::vector<double> work(vandra_via_work_size(p.points));
    out.duration = vandra_via_plan(p.joints, p.points, p.Q.data(), p.points, p.vmax.data(),
                                   p.amax.data(), blend, work.data(), out.plan.data());
    return out;
}

// The shortest straight-line move between two rows, all joints on one timing.
double straight_line_time(const Path& p) {
    double dv = 0;
    double da = 0;
    for (int k = 0; k < p.joints; ++k) {
        const double x = std::fabs(p.at(1, k) - p.at(0, k));
        dv = std::fmax(dv, x / p.vmax[k]);
        da = std::fmax(da, x / p.amax[k]);
    }
    return dv * dv >= da ? dv + da / dv : 2 * std::sqrt(da);
}

const Path kTwoRows[] = {
    {3, 2, {0, 2, 1, -1, 0.5, 0.5}, {1, 2, 1}, {1, 1, 3}},  // speed-limited: a trapezoid
    {2, 2, {0, 0.1, 0, -0.3}, {1, 1}, {2, 0.5}},            // acceleration-limited
    {2, 2, {1, 1, 0, 4}, {0.5, 3}, {1, 1}},                 // one joint still
};

TEST(Via, TwoRowsGiveTheShortestStraightLineMove) {
    for (const Path& p : kTwoRows) {
        const double T = straight_line_time(p);
        for (int blend : {1, 0}) {
            const Planned m = plan_of(p, blend);
            EXPECT_NEAR(m.duration, T, 1e-14 * T) << blend;
            // On the line: every joint the same fraction of its way at every time.
            for (double t : {0.1 * T, 0.37 * T, 0.5 * T, 0.9 * T}) {
                double fraction = -1;
                for (int k = 0; k < p.joints; ++k) {
                    const double d = p.at(1, k) - p.at(0, k);
                    const double q = profile::at(m.plan, p.joints, k, t).q;
                    if (d == 0) {
                        EXPECT_EQ(q, p.at(0, k));
                        continue;
                    }
                    const double f = (q - p.at(0, k)) / d;
                    if (fraction >= 0) {
                        EXPECT_NEAR(f, fraction, 1e-14);
                    }
                    fraction = f;
                }
            }
        }
    }
}

// Every joint's limits, every seam, both ends.
void expect_sound(const Path& p, const Planned& m, const char* what) {
    for (int k = 0; k < p.joints; ++k) {
        const VandraSegment* s = m.plan.data() + static_cast<std::size_t>(k) * m.segments;
        const profile::Peaks peaks = profile::exact_peaks(s, m.segments);
        EXPECT_LE(peaks.speed, p.vmax[k] * (1 + 1e-12)) << what << ", joint " << k;
        EXPECT_LE(peaks.accel, p.amax[k] * (1 + 1e-12)) << what << ", joint " << k;
        EXPECT_LE(profile::worst_seam(s, m.segments, 0), 1e-12) << what << ", joint " << k;
        EXPECT_LE(profile::worst_seam(s, m.segments, 1), 1e-12 * p.vmax[k]) << what << ", " << k;
        for (int i = 1; i < m.segments; ++i) {
            ASSERT_EQ(s[i].start, s[i - 1].end) << what;
            ASSERT_LE(s[i].start, s[i].end) << what;
        }
        EXPECT_EQ(s[0].start, 0) << what;
        EXPECT_EQ(s[m.segments - 1].end, m.duration) << what;
        const profile::State start = profile::at(m.plan, p.joints, k, 0);
        const profile::State end = profile::at(m.plan, p.joints, k, m.duration);
        EXPECT_EQ(start.q, p.at(0, k)) << what;
        EXPECT_EQ(start.qd, 0) << what;
        EXPECT_EQ(end.q, p.at(p.points - 1, k)) << what;
        EXPECT_EQ(end.qd, 0) << what;
    }
}

// A zigzag with a short line between two long ones and a reversal.
const Path kZigzag{2, 5, {0, 3, 3.05, 0.5, 0.5, 0, 1, 1.02, 2, -1}, {1, 2}, {0.8, 1.5}};

TEST(Via, BlendedMotionKeepsItsLimitsAndIsContinuous) {
    expect_sound(kZigzag, plan_of(kZigzag, 1), "zigzag, blends");
    expect_sound(kZigzag, plan_of(kZigzag, 0), "zigzag, stops");
}

// The blend at interior row i is centred on the time the lines meet there; the lines lie on the
// straight lines between the rows; some joint is at its acceleration limit in every blend.
TEST(Via, BlendsCutTheCornersOnly) {
    const Path& p = kZigzag;
    const Planned m = plan_of(p, 1);
    for (int i = 1; i + 1 < p.points; ++i) {
        const VandraSegment& blend0 = m.plan[2 * i];
        const double b = blend0.end - blend0.start;
        const double via = blend0.anchor;
        double binding = 0;
        for (int k = 0; k < p.joints; ++k) {
            const VandraSegment& blend = m.plan[static_cast<std::size_t>(k) * m.segments + 2 * i];
            const VandraSegment& line =
                m.plan[static_cast<std::size_t>(k) * m.segments + 2 * i + 1];
            // The line through row i at the via time, aimed at row i + 1.
            EXPECT_EQ(line.anchor, via);
            EXPECT_EQ(line.c[0], p.at(i, k));
            const double before = m.plan[static_cast<std::size_t>(k) * m.segments + 2 * i - 1].c[1];
            const double after = line.c[1];
            EXPECT_NEAR(profile::at(m.plan, p.joints, k, via).q - p.at(i, k),
                        (after - before) * b / 8, 1e-14);
            binding = std::fmax(binding, std::fabs(2 * blend.c[2]) / p.amax[k]);
        }
        EXPECT_NEAR(binding, 1, 1e-12) << "row " << i;
    }
    // The first line reaches row 1 at the via time of row 1.
    for (int k = 0; k < p.joints; ++k) {
        const VandraSegment& line = m.plan[static_cast<std::size_t>(k) * m.segments + 1];
        const double via1 = m.plan[2].anchor;
        EXPECT_NEAR(line.c[0] + line.c[1] * (via1 - line.anchor), p.at(1, k), 1e-14);
    }
}

TEST(Via, WithoutBlendsTheMotionStopsOnEveryRow) {
    const Path& p = kZigzag;
    const Planned m = plan_of(p, 0);
    for (int i = 1; i < p.points; ++i) {
        const double arrival = m.plan[3 * i - 1].end;
        for (int k = 0; k < p.joints; ++k) {
            const profile::State s = profile::at(m.plan, p.joints, k, arrival);
            EXPECT_EQ(s.q, p.at(i, k)) << "row " << i << ", joint " << k;
            EXPECT_EQ(s.qd, 0) << "row " << i << ", joint " << k;
        }
    }
}

TEST(Via, RepeatedRowsCountOnceAndOneRowIsHeld) {
    const Path once{2, 3, {0, 1, 2, 0, -1, 0}, {1, 1}, {1, 1}};
    const Path repeated{2, 5, {0, 0, 1, 2, 2, 0, 0, -1, 0, 0}, {1, 1}, {1, 1}};
    for (int blend : {1, 0}) {
        const Planned a = plan_of(once, blend);
        const Planned b = plan_of(repeated, blend);
        EXPECT_EQ(a.duration, b.duration);
        for (double t : {0.0, 0.3, 1.1, 2.5, a.duration}) {
            for (int k = 0; k < 2; ++k) {
                EXPECT_EQ(profile::at(a.plan, 2, k, t).q, profile::at(b.plan, 2, k, t).q);
            }
        }
    }
    const Path single{2, 1, {0.5, -0.5}, {1, 1}, {1, 1}};
    const Planned s = plan_of(single, 1);
    EXPECT_EQ(s.duration, 0);
    EXPECT_EQ(profile::at(s.plan, 2, 1, 3).q, -0.5);
    const Path still{1, 3, {2, 2, 2}, {1}, {1}};
    EXPECT_EQ(plan_of(still, 1).duration, 0);
    EXPECT_EQ(profile::at(plan_of(still, 0).plan, 1, 0, 1).q, 2);
    // No row at all: nothing is read (no work area, no rows) and the plan is left as it was.
    VandraSegment untouched{};
    untouched.start = 7;
    const double vmax = 1, amax = 1;
    EXPECT_EQ(0, vandra_via_plan(1, 0, nullptr, 0, &vmax, &amax, 1, nullptr, &untouched));
    EXPECT_EQ(7, untouched.start);
}

// Random paths of three joints through six rows, limits of every size.
TEST(Via, RandomPathsAreSound) {
    std::uint64_t state = 0x9e3779b97f4a7c15ULL;
    const auto next = [&state] {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<double>(state >> 11) / 9007199254740992.0;
    };
    for (int trial = 0; trial < 200; ++trial) {
        Path p{3, 6, std::vector<double>(18), {}, {}};
        for (double& x : p.Q) {
            x = 4 * next() - 2;
        }
        if (trial % 5 == 0) {  // sometimes a short line
            for (int k = 0; k < 3; ++k) {
                p.Q[3 + static_cast<std::size_t>(k) * 6] = p.at(2, k) + 1e-3 * (next() - 0.5);
            }
        }
        for (int k = 0; k < 3; ++k) {
            p.vmax.push_back(0.1 + 3 * next());
            p.amax.push_back(0.1 + 10 * next());
        }
        expect_sound(p, plan_of(p, 1), "random, blends");
        expect_sound(p, plan_of(p, 0), "random, stops");
    }
}

}  // namespace
