// Yoshikawa's manipulability against closed forms: the elbow arm's translational measure
// |a2 a3 sin(q3) (a2 cos(q2) + a3 cos(q2 + q3))|, a spherical wrist's rotational |sin(q2)|;
// zero at singular poses and for arms with fewer joints than rows; the batch gives the
// per-sample values to the bit and leaves the robot's links as they were.
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "arms.h"
#include "ik_fixtures.h"
#include "robots.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vect kGravity{0, 0, 9.81};

LinkSpec link(double a, double alpha, double d) {
    LinkSpec L;
    L.a = a;
    L.alpha = alpha;
    L.d = d;
    return L;
}

double measure(TestRobot& robot, const Joints& q, int32_t part, const double* tool = nullptr) {
    std::vector<double> work(vandra_ik_workspace_size(robot.size()) / sizeof(double) + 1);
    vandra_set_frames(robot.get(), q.data(), 1, nullptr);
    return vandra_manipulability(robot.get(), tool, part, work.data());
}

TEST(Manipulability, OfTheElbowArmIsItsClosedForm) {
    const double a2 = 0.7, a3 = 0.45;
    TestRobot robot({link(0, kPi / 2, 0.5), link(a2, 0, 0), link(a3, 0, 0)}, kGravity, 0);
    std::mt19937_64 rng(301);
    for (int t = 0; t < 20; ++t) {
        const Joints q = random_joints(3, 400 + t, kPi);
        const double expected = std::fabs(a2 * a3 * std::sin(q[2]) *
                                          (a2 * std::cos(q[1]) + a3 * std::cos(q[1] + q[2])));
        EXPECT_NEAR(expected, measure(robot, q, VANDRA_MANIPULABILITY_TRANSLATION), 1e-12);
    }
    // Stretched out, the elbow is singular.
    EXPECT_NEAR(0.0, measure(robot, {0.3, 0.4, 0.0}, VANDRA_MANIPULABILITY_TRANSLATION), 1e-12);
}

TEST(Manipulability, OfASphericalWristIsTheSineOfItsMiddleJoint) {
    TestRobot robot({link(0, -kPi / 2, 0), link(0, kPi / 2, 0), link(0, 0, 0.1)}, kGravity, 0);
    for (int t = 0; t < 20; ++t) {
        const Joints q = random_joints(3, 500 + t, kPi);
        EXPECT_NEAR(std::fabs(std::sin(q[1])), measure(robot, q, VANDRA_MANIPULABILITY_ROTATION),
                    1e-12);
    }
}

TEST(Manipulability, VanishesWhereTheArmLosesAFreedom) {
    TestRobot puma(six_axis_arm(false), kGravity, 0);
    std::mt19937_64 rng(307);
    const Transform tool = random_transform(rng, 0.2);
    for (const double* t : {static_cast<const double*>(nullptr), tool.data()}) {
        EXPECT_GT(measure(puma, {0.3, -0.8, 1.0, 0.4, 0.7, 0.2}, VANDRA_MANIPULABILITY_ALL, t),
                  1e-3);
        // The wrist straight: axes 4 and 6 in line.
        EXPECT_NEAR(0.0,
                    measure(puma, {0.3, -0.8, 1.0, 0.4, 0.0, 0.2}, VANDRA_MANIPULABILITY_ALL, t),
                    1e-12);
    }
    // Two joints cannot span three directions: the planar arm's translational measure is 0.
    TestRobot planar({link(1, 0, 0), link(1, 0, 0)}, kGravity, 0);
    EXPECT_EQ(0.0, measure(planar, {0.3, 0.9}, VANDRA_MANIPULABILITY_TRANSLATION));
    // The rotational rows do not depend on where the tool point is.
    const Joints q = {0.3, -0.8, 1.0, 0.4, 0.7, 0.2};
    EXPECT_NEAR(measure(puma, q, VANDRA_MANIPULABILITY_ROTATION),
                measure(puma, q, VANDRA_MANIPULABILITY_ROTATION, tool.data()), 1e-12);
}

TEST(Manipulability, BatchGivesThePerSampleBitsAndLeavesTheRobot) {
    std::mt19937_64 rng(311);
    const Transform tool = random_transform(rng, 0.2);
    for (int32_t dh : {0, 1}) {
        const std::vector<LinkSpec> links =
            dh ? arm_modified(random_arm(6, 77, false)) : random_arm(6, 77, false);
        TestRobot robot(links, kGravity, dh);
        const int n = robot.size(), samples = 7;
        std::vector<double> Q(samples * n);
        for (double& v : Q) {
            v = std::uniform_real_distribution<double>(-kPi, kPi)(rng);
        }
        std::vector<double> work(vandra_ik_workspace_size(n) / sizeof(double) + 1);
        for (int32_t part : {VANDRA_MANIPULABILITY_TRANSLATION, VANDRA_MANIPULABILITY_ROTATION,
                             VANDRA_MANIPULABILITY_ALL}) {
            const std::vector<Link> before(robot.get()->links, robot.get()->links + n);
            std::vector<double> w(samples);
            vandra_manipulability_batch(robot.get(), tool.data(), Q.data(), samples, part, w.data(),
                                        work.data());
            EXPECT_EQ(0, std::memcmp(before.data(), robot.get()->links, n * sizeof(Link)));
            for (int j = 0; j < samples; ++j) {
                Joints q(n);
                for (int k = 0; k < n; ++k) {
                    q[k] = Q[j + k * samples];
                }
                const double one = measure(robot, q, part, tool.data());
                EXPECT_EQ(0, std::memcmp(&one, &w[j], sizeof one)) << "sample " << j;
            }
        }
    }
}

}  // namespace
