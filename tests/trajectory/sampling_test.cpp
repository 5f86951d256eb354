// Sampling plans: several joints into a samples x joints layout, any outputs left out, times in
// any order giving the bits of the same times in order, the hold outside the plan's span, the
// sample times of a fixed step, and the checks of a plan held as a matrix.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "profile_checks.h"

namespace {

// Two joints: a trapezoid and an S-curve of seven segments each would not share a count, so both
// are trapezoids here, one of them shorter.
std::vector<VandraSegment> two_joints() {
    std::vector<VandraSegment> plan(6);
    vandra_trapezoid_plan(0, 0, 2, 1, 3, plan.data());
    vandra_trapezoid_plan(0, 1, 0.5, 1, 1.5, plan.data() + 3);
    return plan;
}

TEST(Sampling, JointsGoToColumnsAndOutputsMayBeLeftOut) {
    const std::vector<VandraSegment> plan = two_joints();
    const std::vector<double> t = {0, 0.5, 1.4, 2.2, 3};
    const int N = static_cast<int>(t.size());
    std::vector<double> Q(2 * N), QD(2 * N), QDD(2 * N), only(2 * N);
    vandra_traj_sample(plan.data(), 2, 3, t.data(), N, Q.data(), QD.data(), QDD.data());
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < N; ++j) {
            const profile::State s = profile::at(plan, 2, k, t[j]);
            EXPECT_EQ(Q[j + k * N], s.q);
            EXPECT_EQ(QD[j + k * N], s.qd);
            EXPECT_EQ(QDD[j + k * N], s.qdd);
        }
    }
    vandra_traj_sample(plan.data(), 2, 3, t.data(), N, nullptr, only.data(), nullptr);
    EXPECT_EQ(0, std::memcmp(only.data(), QD.data(), only.size() * sizeof(double)));
    // Joint 2 arrived at 1.5 and holds.
    EXPECT_EQ(Q[3 + N], 0.5);
    EXPECT_EQ(QD[3 + N], 0);
}

TEST(Sampling, TimesInAnyOrderGiveTheSameBits) {
    const std::vector<VandraSegment> plan = two_joints();
    std::vector<double> forward;
    for (int j = 0; j <= 300; ++j) {
        forward.push_back(-0.5 + 4.0 * j / 300);
    }
    forward.push_back(1.0);  // on a seam (joint 1 reaches its cruise at 1.0)
    forward.push_back(1.0);
    std::vector<double> shuffled(forward.rbegin(), forward.rend());
    const int N = static_cast<int>(forward.size());
    std::vector<double> a(2 * N), b(2 * N);
    vandra_traj_sample(plan.data(), 2, 3, forward.data(), N, a.data(), nullptr, nullptr);
    vandra_traj_sample(plan.data(), 2, 3, shuffled.data(), N, b.data(), nullptr, nullptr);
    for (int k = 0; k < 2; ++k) {
        for (int j = 0; j < N; ++j) {
            EXPECT_EQ(a[j + k * N], b[N - 1 - j + k * N]) << forward[j];
        }
    }
}

TEST(Sampling, StepTimesEndAtTheEnd) {
    struct Case {
        double duration, dt;
        int count;
    };
    const Case cases[] = {{1, 0.1, 11}, {0.3, 0.1, 4},        {1.05, 0.1, 12}, {0, 0.01, 1},
                          {0.5, 1, 2},  {1 + 1e-12, 0.1, 11}, {2, 0.5, 5}};
    for (const Case& c : cases) {
        const double count = vandra_traj_time_count(c.duration, c.dt);
        ASSERT_EQ(count, c.count) << c.duration << " / " << c.dt;
        std::vector<double> t(c.count);
        vandra_traj_times(c.duration, c.dt, c.count, t.data());
        EXPECT_EQ(t.front(), 0);
        EXPECT_EQ(t.back(), c.duration);
        for (int j = 0; j + 1 < c.count; ++j) {
            EXPECT_EQ(t[j], j * c.dt);
            EXPECT_LT(t[j], t[j + 1]);
        }
    }
    EXPECT_GT(vandra_traj_time_count(1, 1e-12), 2147483647.0);
}

// A plan as Scilab keeps it: header column, then the segments.
std::vector<double> matrix_of(const std::vector<VandraSegment>& plan, int joints, double start,
                              double end) {
    std::vector<double> m = {static_cast<double>(joints),
                             static_cast<double>(plan.size() / joints),
                             start,
                             end,
                             0,
                             0,
                             0,
                             0,
                             0};
    for (const VandraSegment& s : plan) {
        m.insert(m.end(),
                 {s.start, s.end, s.anchor, s.c[0], s.c[1], s.c[2], s.c[3], s.c[4], s.c[5]});
    }
    return m;
}

TEST(Sampling, PlansFromOutsideAreChecked) {
    const std::vector<double> good = matrix_of(two_joints(), 2, 0, 3);
    int32_t joints = -1;
    int32_t segments = -1;
    ASSERT_EQ(vandra_traj_check_plan(good.data(), good.size(), &joints, &segments), 0);
    EXPECT_EQ(joints, 2);
    EXPECT_EQ(segments, 3);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Fault {
        const char* what;
        int index;
        double value;
        int expected;
    };
    const Fault faults[] = {
        {"joints not whole", 0, 1.5, -1},
        {"joints negative", 0, -1, -1},
        {"no segments", 1, 0, -1},
        {"segments NaN", 1, nan, -1},
        {"one joint fewer than the values", 0, 1, -2},
        {"start NaN", 2, nan, -3},
        {"end before start", 3, -1, -3},
        {"a coefficient NaN", 9 + 9 + 5, nan, 3},
        {"an end before its start", 9 + 9 * 4 + 1, -0.5, 6},
        {"a gap between segments", 9 + 9 * 2, 1.01, 4},
        {"an infinite anchor", 9 + 9 * 5 + 2, INFINITY, 7},
    };
    for (const Fault& f : faults) {
        std::vector<double> bad = good;
        bad[f.index] = f.value;
        EXPECT_EQ(vandra_traj_check_plan(bad.data(), bad.size(), &joints, &segments), f.expected)
            << f.what;
    }
    EXPECT_EQ(vandra_traj_check_plan(good.data(), 5, &joints, &segments), -2);
    EXPECT_EQ(vandra_traj_check_plan(good.data(), good.size() - 9, &joints, &segments), -2);
    const double huge[9] = {65536, 65536, 0, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(vandra_traj_check_plan(huge, 9, &joints, &segments), -1);
    // A joint that begins later than the plan is fine: it holds before.
    std::vector<double> late = good;
    late[9 + 27] = 0.5;  // joint 2's first start
    EXPECT_EQ(vandra_traj_check_plan(late.data(), late.size(), &joints, &segments), 0);
}

}  // namespace
