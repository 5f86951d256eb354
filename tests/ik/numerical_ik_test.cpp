// The numerical inverse kinematics: every solution's pose equals its target (by an error measured
// here, independently of the library's), within the limits, for random reachable targets of the
// bundled arms, the seven-joint arm and random arms of both conventions with base and tool; paths
// of poses give continuous joint paths; the batch starts each sample as it says; masks choose the
// components; unreachable, singular and non-finite targets are reported, not raised.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "ik_fixtures.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTol = 1e-10;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The position error over the masked components plus, when the mask has a rotation, the angle
// between the two rotations, 2 asin(|Ra - Rb| / sqrt(8)), which keeps its accuracy near 0.
double independent_error(const Transform& a, const Transform& b,
                         const std::array<double, 6>& mask) {
    double position = 0.0;
    for (int k = 0; k < 3; ++k) {
        const double d = mask[k] * (a[12 + k] - b[12 + k]);
        position += d * d;
    }
    double frobenius = 0.0;
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) {
            const double d = a[4 * c + r] - b[4 * c + r];
            frobenius += d * d;
        }
    }
    const bool turns = mask[3] != 0 || mask[4] != 0 || mask[5] != 0;
    const double angle = 2.0 * std::asin(std::min(1.0, std::sqrt(frobenius / 8.0)));
    return std::sqrt(position) + (turns ? angle : 0.0);
}

std::vector<ArmCase> every_arm() {
    std::vector<ArmCase> out = bundled_arms();
    out.push_back(iiwa14());
    for (const ArmCase& c : random_mounted_arms()) {
        out.push_back(c);
    }
    return out;
}

TEST(NumericalIk, ReachesRandomTargetsOfEveryArm) {
    for (const ArmCase& c : every_arm()) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        std::mt19937_64 rng(101);
        for (int t = 0; t < 25; ++t) {
            const Joints truth = arm.random_joints(rng);
            const Joints start = arm.random_joints(rng);
            const Transform target = arm.pose(truth);
            for (const Joints* q0 : {static_cast<const Joints*>(nullptr), &start}) {
                const TestArm::Solution s = arm.ikine(target, q0, arm.options());
                ASSERT_TRUE(s.ok) << "target " << t << (q0 ? " from a random start" : "");
                EXPECT_LE(s.err, kTol);
                EXPECT_LE(independent_error(target, arm.pose(s.q), c.mask), kTol * 1.001);
                EXPECT_TRUE(arm.within_limits(s.q));
            }
        }
    }
}

TEST(NumericalIk, NeverLeavesTheLimits) {
    for (const ArmCase& c : every_arm()) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        std::mt19937_64 rng(103);
        Joints outside(arm.n());
        for (int k = 0; k < arm.n(); ++k) {
            outside[k] = std::isfinite(c.hi[k]) ? c.hi[k] + 1.0 : 1e3;
        }
        Transform far = arm.pose(arm.random_joints(rng));
        far[12] += 50.0;
        for (const Transform& target : {arm.pose(arm.random_joints(rng)), far}) {
            for (const Joints* q0 :
                 {static_cast<const Joints*>(nullptr), &std::as_const(outside)}) {
                VandraIkOptions o = arm.options();
                o.restarts = 3;
                const TestArm::Solution s = arm.ikine(target, q0, o);
                EXPECT_TRUE(arm.within_limits(s.q));
            }
        }
    }
}

// A smooth joint path and its poses, from the middle of the limits (where the batch starts its
// first sample without q0) out by up to 0.3 rad along a random direction, within the limits.
struct Path {
    std::vector<Joints> joints;
    std::vector<double> poses;  // 16 per sample
};

Path path_from_the_middle(TestArm& arm, int samples, unsigned seed) {
    std::mt19937_64 rng(seed);
    const int n = arm.n();
    Joints middle(n), direction(n);
    for (int k = 0; k < n; ++k) {
        const double lo = arm.spec().lo[k], hi = arm.spec().hi[k];
        middle[k] = std::isfinite(lo) && std::isfinite(hi) ? 0.5 * (lo + hi)
                                                           : std::min(hi, std::max(lo, 0.0));
        direction[k] = std::uniform_real_distribution<double>(-0.3, 0.3)(rng);
    }
    Path path;
    for (int j = 0; j < samples; ++j) {
        Joints q = middle;
        for (int k = 0; k < n; ++k) {
            q[k] += direction[k] * 0.5 * (1.0 - std::cos(kPi * j / (samples - 1)));
            q[k] = std::min(arm.spec().hi[k], std::max(arm.spec().lo[k], q[k]));
        }
        const Transform T = arm.pose(q);
        path.joints.push_back(q);
        path.poses.insert(path.poses.end(), T.begin(), T.end());
    }
    return path;
}

TEST(NumericalIk, FollowsAPathOfPosesContinuously) {
    std::vector<ArmCase> cases = {puma560(), iiwa14()};
    cases.push_back(random_mounted_arms()[1]);
    for (const ArmCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        const int samples = 100;
        const Path path = path_from_the_middle(arm, samples, 107);
        const int n = arm.n();
        std::vector<double> Q(samples * n);
        std::vector<int32_t> ok(samples);
        const VandraIkOptions o = arm.options();
        const VandraArm view = arm.view();
        // Sample 0 from the middle of the limits, every later one from its predecessor.
        EXPECT_EQ(samples, vandra_ikine_batch(&view, path.poses.data(), samples, nullptr, 0, &o,
                                              Q.data(), ok.data(), nullptr, arm.work()));
        for (int j = 1; j < samples; ++j) {
            Joints previous(n), current(n);
            for (int k = 0; k < n; ++k) {
                previous[k] = Q[j - 1 + k * samples];
                current[k] = Q[j + k * samples];
            }
            EXPECT_LT(distance(previous, current), 0.05) << "sample " << j;
        }
    }
}

TEST(NumericalIk, BatchStartsEachSampleAsItSays) {
    TestArm arm(puma560());
    const int n = arm.n(), samples = 6;
    std::mt19937_64 rng(109);
    std::vector<double> T;
    std::vector<Joints> starts;
    for (int j = 0; j < samples; ++j) {
        const Transform pose = arm.pose(arm.random_joints(rng));
        T.insert(T.end(), pose.begin(), pose.end());
        starts.push_back(arm.random_joints(rng));
    }
    VandraIkOptions o = arm.options();
    o.restarts = 0;  // the restarts draw from the sample's number, a single call's is 0
    const VandraArm view = arm.view();
    auto single = [&](int j, const double* q0) {
        std::vector<double> q(n);
        double err = 0;
        const int32_t ok =
            vandra_ikine(&view, T.data() + 16 * j, q0, &o, q.data(), &err, arm.work());
        return std::make_tuple(q, ok, err);
    };
    auto batch = [&](const double* q0, int32_t rows) {
        std::vector<double> Q(samples * n), err(samples);
        std::vector<int32_t> ok(samples);
        vandra_ikine_batch(&view, T.data(), samples, q0, rows, &o, Q.data(), ok.data(), err.data(),
                           arm.work());
        return std::make_tuple(Q, ok, err);
    };
    auto expect_sample = [&](const std::vector<double>& Q, const std::vector<int32_t>& ok,
                             const std::vector<double>& err, int j, const double* q0) {
        const auto [q, ok1, err1] = single(j, q0);
        for (int k = 0; k < n; ++k) {
            EXPECT_EQ(q[k], Q[j + k * samples]) << "sample " << j << ", joint " << k;
        }
        EXPECT_EQ(ok1, ok[j]);
        EXPECT_EQ(err1, err[j]);
    };
    // One row per sample.
    std::vector<double> rows(samples * n);
    for (int j = 0; j < samples; ++j) {
        for (int k = 0; k < n; ++k) {
            rows[j + k * samples] = starts[j][k];
        }
    }
    {
        const auto [Q, ok, err] = batch(rows.data(), samples);
        for (int j = 0; j < samples; ++j) {
            expect_sample(Q, ok, err, j, starts[j].data());
        }
    }
    // One row for all.
    {
        const auto [Q, ok, err] = batch(starts[0].data(), 1);
        for (int j = 0; j < samples; ++j) {
            expect_sample(Q, ok, err, j, starts[0].data());
        }
    }
    // None: the middle of the limits, then each previous solution.
    {
        const auto [Q, ok, err] = batch(nullptr, 0);
        expect_sample(Q, ok, err, 0, nullptr);
        for (int j = 1; j < samples; ++j) {
            std::vector<double> previous(n);
            for (int k = 0; k < n; ++k) {
                previous[k] = Q[j - 1 + k * samples];
            }
            expect_sample(Q, ok, err, j, previous.data());
        }
    }
}

TEST(NumericalIk, MaskChoosesTheComponents) {
    // The planar arm reaches any x, y within its reach whatever z and rotation the target asks.
    ArmCase planar = bundled_arms()[3];
    TestArm arm(planar);
    std::mt19937_64 rng(113);
    Transform target = random_transform(rng, 0.5);
    target[12] = 1.2;
    target[13] = 0.7;
    const TestArm::Solution s = arm.ikine(target, nullptr, arm.options());
    ASSERT_TRUE(s.ok);
    const Transform reached = arm.pose(s.q);
    EXPECT_NEAR(1.2, reached[12], kTol);
    EXPECT_NEAR(0.7, reached[13], kTol);
    // The whole pose is out of its reach.
    ArmCase full = planar;
    full.mask = {1, 1, 1, 1, 1, 1};
    TestArm unmasked(full);
    VandraIkOptions o = unmasked.options();
    o.restarts = 2;
    const TestArm::Solution t = unmasked.ikine(target, nullptr, o);
    EXPECT_FALSE(t.ok);
    EXPECT_GT(t.err, 1e-3);
    // Weights scale the components of the error the solver reports.
    ArmCase weighted = bundled_arms()[0];
    weighted.mask = {2, 2, 2, 0.5, 0.5, 0.5};
    TestArm puma(weighted);
    Transform away = puma.pose(puma.random_joints(rng));
    away[12] += 3.0;
    const TestArm::Solution u = puma.ikine(away, nullptr, puma.options());
    EXPECT_FALSE(u.ok);
    EXPECT_DOUBLE_EQ(puma.error(u.q, away), u.err);
    const Transform got = puma.pose(u.q);
    std::array<double, 6> position_only = {1, 1, 1, 0, 0, 0};
    EXPECT_GT(u.err, 2.0 * independent_error(away, got, position_only) - 1e-9);
}

TEST(NumericalIk, ReportsWhatItCannotReach) {
    TestArm arm(puma560());
    const int n = arm.n();
    std::mt19937_64 rng(127);
    Transform home = arm.pose(Joints(n, 0.0));
    // Out of reach: 3 m beyond the arm's reach along x. The nearest solution stretches toward it.
    Transform far = home;
    far[12] = 4.0;
    const TestArm::Solution s = arm.ikine(far, nullptr, arm.options());
    EXPECT_FALSE(s.ok);
    EXPECT_TRUE(std::isfinite(s.err));
    EXPECT_TRUE(arm.within_limits(s.q));
    EXPECT_DOUBLE_EQ(arm.error(s.q, far), s.err);
    EXPECT_LT(arm.error(s.q, far), arm.error(Joints(n, 0.0), far));
    // Singular poses within reach: the wrist (q5 = 0) and the elbow stretched out, each on its
    // own and in a batch with the others: a flag per sample, within the limits.
    const double stretched = std::atan2(-0.4318, 0.0203);  // the elbow's straight line, q3
    const std::vector<Joints> singular = {{0.3, 0.8, -1.0, 0.4, 0.0, 0.2},
                                          {0.3, 0.8, stretched, 0.4, 0.6, 0.2},
                                          {0.0, kPi / 2, stretched, 0.0, 0.0, 0.0}};
    for (const Joints& q : singular) {
        const Transform T = arm.pose(q);
        const TestArm::Solution r = arm.ikine(T, nullptr, arm.options());
        EXPECT_EQ(r.ok, r.err <= kTol);
        EXPECT_TRUE(std::isfinite(r.err));
        EXPECT_TRUE(arm.within_limits(r.q));
    }
    EXPECT_TRUE(arm.ikine(arm.pose(singular[0]), nullptr, arm.options()).ok);
    // Targets that are not poses: NaN, infinity, a rotation that is not one (scaled by 2).
    Transform nan_target = home, inf_target = home, scaled = home;
    nan_target[5] = kNaN;
    inf_target[13] = std::numeric_limits<double>::infinity();
    for (int k = 0; k < 11; ++k) {
        scaled[k] *= 2.0;
    }
    for (const Transform& T : {nan_target, inf_target, scaled}) {
        const TestArm::Solution r = arm.ikine(T, nullptr, arm.options());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(std::isnan(r.err));
        EXPECT_TRUE(arm.within_limits(r.q));
    }
    // In a batch, the samples around a NaN are solved; the NaN's starts from its predecessor's
    // solution and hands it on.
    const Transform a = arm.pose(arm.random_joints(rng)), b = arm.pose(arm.random_joints(rng));
    std::vector<double> T(a.begin(), a.end());
    T.insert(T.end(), nan_target.begin(), nan_target.end());
    T.insert(T.end(), b.begin(), b.end());
    std::vector<double> Q(3 * n), err(3);
    std::vector<int32_t> ok(3);
    const VandraIkOptions o = arm.options();
    const VandraArm view = arm.view();
    EXPECT_EQ(2, vandra_ikine_batch(&view, T.data(), 3, nullptr, 0, &o, Q.data(), ok.data(),
                                    err.data(), arm.work()));
    EXPECT_EQ((std::vector<int32_t>{1, 0, 1}), ok);
    EXPECT_TRUE(std::isnan(err[1]));
    for (int k = 0; k < n; ++k) {
        EXPECT_EQ(Q[0 + 3 * k], Q[1 + 3 * k]);
    }
}

TEST(NumericalIk, OkMeansTheErrorIsWithinTheTolerance) {
    TestArm arm(iiwa14());
    std::mt19937_64 rng(131);
    for (double tol : {1e-3, 1e-8, 1e-12}) {
        for (int32_t iterations : {1, 3, 300}) {
            VandraIkOptions o = arm.options();
            o.tol = tol;
            o.max_iterations = iterations;
            o.restarts = 0;
            for (int t = 0; t < 5; ++t) {
                const Transform target = arm.pose(arm.random_joints(rng));
                const Joints start = arm.random_joints(rng);
                const TestArm::Solution s = arm.ikine(target, &start, o);
                EXPECT_EQ(s.ok, s.err <= tol) << tol << ", " << iterations;
                EXPECT_DOUBLE_EQ(arm.error(s.q, target), s.err);
            }
        }
    }
}

TEST(NumericalIk, RedundantArmMovesTowardTheStartInTheNullSpace) {
    TestArm arm(iiwa14());
    std::mt19937_64 rng(137);
    double closer = 0, farther = 0;
    for (int t = 0; t < 20; ++t) {
        const Joints start = arm.random_joints(rng);
        Joints truth = start;
        for (double& v : truth) {
            v += std::uniform_real_distribution<double>(-0.4, 0.4)(rng);
        }
        truth = arm.within_limits(truth) ? truth : start;
        const Transform target = arm.pose(truth);
        VandraIkOptions plain = arm.options(), pulled = arm.options();
        plain.null_gain = 0.0;
        pulled.null_gain = 1.0;
        const TestArm::Solution a = arm.ikine(target, &start, plain);
        const TestArm::Solution b = arm.ikine(target, &start, pulled);
        ASSERT_TRUE(a.ok && b.ok);
        auto squared = [&start](const Joints& q) {
            double sum = 0;
            for (size_t k = 0; k < q.size(); ++k) {
                sum += (q[k] - start[k]) * (q[k] - start[k]);
            }
            return sum;
        };
        (squared(b.q) < squared(a.q) ? closer : farther) += 1;
    }
    EXPECT_GE(closer, 15) << "closer " << closer << ", farther " << farther;
}

TEST(NumericalIk, RestartsRepeatWithTheSeed) {
    TestArm arm(puma560());
    const int n = arm.n(), samples = 30;
    std::mt19937_64 rng(139);
    std::vector<double> T;
    for (int j = 0; j < samples; ++j) {
        const Transform pose = arm.pose(arm.random_joints(rng));
        T.insert(T.end(), pose.begin(), pose.end());
    }
    // From one start for all, many samples need restarts.
    const Joints start(n, 0.0);
    const VandraArm view = arm.view();
    auto solve = [&](uint64_t seed) {
        VandraIkOptions o = arm.options();
        o.seed = seed;
        std::vector<double> Q(samples * n);
        EXPECT_EQ(samples, vandra_ikine_batch(&view, T.data(), samples, start.data(), 1, &o,
                                              Q.data(), nullptr, nullptr, arm.work()));
        return Q;
    };
    const std::vector<double> first = solve(7), again = solve(7), other = solve(8);
    EXPECT_EQ(0, std::memcmp(first.data(), again.data(), first.size() * sizeof(double)));
    EXPECT_NE(0, std::memcmp(first.data(), other.data(), first.size() * sizeof(double)));
}

TEST(NumericalIk, LeavesLockedJointsWhereTheyStart) {
    ArmCase c = puma560();
    LinkSpec locked;
    locked.joint = 2;  // no motion of its own: the link keeps its frame (the identity)
    c.links.insert(c.links.begin() + 3, locked);
    c.lo.insert(c.lo.begin() + 3, -1.0);
    c.hi.insert(c.hi.begin() + 3, 1.0);
    TestArm arm(c);
    std::mt19937_64 rng(149);
    for (int t = 0; t < 10; ++t) {
        const Joints truth = arm.random_joints(rng);
        Joints start = arm.random_joints(rng);
        const TestArm::Solution s = arm.ikine(arm.pose(truth), &start, arm.options());
        EXPECT_TRUE(s.ok);
        EXPECT_EQ(start[3], s.q[3]);
    }
}

// An arm without joints along a path: its tool is where its base and tool put it, and the joint
// matrix is empty (no memory at all, as a command passes it), so no sample starts from the
// previous one's row.
TEST(NumericalIk, AnArmWithoutJointsReachesOnlyItsOwnToolPose) {
    Vect gravity{0, 0, 9.81};
    const Robot none{0, &gravity, 0, nullptr};
    const double tool[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0.1, 0, 0, 1};
    const VandraArm arm{&none, nullptr, tool, nullptr};
    Transform away;
    std::copy(tool, tool + 16, away.begin());
    away[14] = 0.2;
    std::vector<double> T(tool, tool + 16);
    T.insert(T.end(), away.begin(), away.end());
    T.insert(T.end(), tool, tool + 16);
    std::vector<double> work(vandra_ik_workspace_size(0) / sizeof(double) + 1);
    std::vector<double> err(3);
    std::vector<int32_t> ok(3);
    VandraIkOptions o;
    vandra_ik_default_options(&o);
    o.restarts = 2;
    EXPECT_EQ(2, vandra_ikine_batch(&arm, T.data(), 3, nullptr, 0, &o, nullptr, ok.data(),
                                    err.data(), work.data()));
    EXPECT_EQ((std::vector<int32_t>{1, 0, 1}), ok);
    EXPECT_DOUBLE_EQ(0.2, err[1]);
}

TEST(NumericalIk, AllocatesNothing) {
    TestArm arm(iiwa14());
    std::mt19937_64 rng(151);
    std::vector<double> T;
    for (int j = 0; j < 4; ++j) {
        const Transform pose = arm.pose(arm.random_joints(rng));
        T.insert(T.end(), pose.begin(), pose.end());
    }
    std::vector<double> Q(4 * arm.n()), err(4);
    std::vector<int32_t> ok(4);
    const VandraIkOptions o = arm.options();
    const VandraArm view = arm.view();
    alloc_watch_start(-1);
    vandra_ikine_batch(&view, T.data(), 4, nullptr, 0, &o, Q.data(), ok.data(), err.data(),
                       arm.work());
    alloc_watch_stop();
    EXPECT_EQ(0, alloc_watch_count());
}

}  // namespace
