// What the reader gives besides the dynamics that the KDL tests check: names, limits, the drive
// terms a URDF holds, the fields each joint type leaves unread, the free choices of the DH frames,
// and the example arm, which must give back the maker's published table.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "urdf_support.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const double kInf = std::numeric_limits<double>::infinity();

std::vector<std::string> names_of(char** names, int n) {
    return std::vector<std::string>(names, names + n);
}

TEST(Reading, NamesOfTheRobotItsEndsAndItsJoints) {
    Reading reading;
    read_file(reading, fixture_path("fixed_joints.urdf"), "", "tool0");
    ASSERT_TRUE(reading.ok()) << reading.message;
    const VandraUrdfRobot& r = reading.robot;
    EXPECT_STREQ(r.name, "fixed_joints");
    EXPECT_STREQ(r.root, "world");
    EXPECT_STREQ(r.tip, "tool0");
    EXPECT_EQ(names_of(r.joints, r.n_links), (std::vector<std::string>{"j1", "j2", "j3", "j4"}));
    EXPECT_EQ(names_of(r.bodies, r.n_links), (std::vector<std::string>{"l1", "l2", "l3", "l4"}));
    EXPECT_EQ(r.joints[r.n_links], nullptr);
}

TEST(Reading, LimitsAndTheDriveTermsOfTheFile) {
    Reading reading;
    read_file(reading, fixture_path("prismatic.urdf"));
    ASSERT_TRUE(reading.ok()) << reading.message;
    struct Expected {
        double type, lower, upper, damping, friction;
    };
    const Expected expected[] = {{1, 0, 1.2, 0, 0},
                                 {0, -3, 3, 0, 0},
                                 {1, -kInf, kInf, 0, 0},
                                 {0, -kInf, kInf, 0, 0},
                                 {1, -0.02, 0.04, 2, 1.5}};
    ASSERT_EQ(reading.robot.n_links, 5);
    for (int k = 0; k < 5; ++k) {
        const double* p = reading.link(k);
        EXPECT_EQ(p[4], expected[k].type) << k;
        EXPECT_EQ(p[VANDRA_URDF_LIMIT_LOWER], expected[k].lower) << k;
        EXPECT_EQ(p[VANDRA_URDF_LIMIT_UPPER], expected[k].upper) << k;
        EXPECT_EQ(p[5], 0.0) << "aux";
        EXPECT_EQ(p[20], 0.0) << "no rotor inertia";
        EXPECT_EQ(p[21], 1.0) << "a unit gear ratio";
        EXPECT_EQ(p[22], expected[k].damping) << k;
        EXPECT_EQ(p[23], expected[k].friction) << k;
        EXPECT_EQ(p[24], -expected[k].friction) << k;
        // The field the joint's value replaces is left at zero: theta of a revolute joint, d of
        // a prismatic one; the constant one is in the offset or the other field.
        EXPECT_EQ(p[expected[k].type == 1 ? 2 : 3], 0.0) << k;
    }
}

// Both conventions describe the same frames: the same base and tool, the same offsets along and
// about each axis; the modified convention takes each normal's twist and length one link later.
TEST(Reading, BothConventionsShareTheFrames) {
    for (const char* file : {"general_axes.urdf", "parallel_intersecting.urdf", "prismatic.urdf"}) {
        Reading standard, modified;
        read_file(standard, fixture_path(file), "", "", 0);
        read_file(modified, fixture_path(file), "", "", 1);
        ASSERT_TRUE(standard.ok() && modified.ok()) << file;
        const int n = standard.robot.n_links;
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(standard.robot.base[i], modified.robot.base[i]) << file;
            EXPECT_EQ(standard.robot.tool[i], modified.robot.tool[i]) << file;
        }
        for (int k = 0; k < n; ++k) {
            for (int i : {2, 3, 4, 6, 7}) {
                EXPECT_EQ(standard.link(k)[i], modified.link(k)[i]) << file << " " << k;
            }
            for (int i : {0, 1}) {
                EXPECT_EQ(modified.link(k)[i], k == 0 ? 0.0 : standard.link(k - 1)[i]) << file;
            }
        }
        EXPECT_EQ(standard.link(n - 1)[0], 0.0) << "a = 0 after the last axis";
        EXPECT_EQ(standard.link(n - 1)[1], 0.0) << "alpha = 0 after the last axis";
    }
}

// Parallel axes keep the frame where the normal before them left it (d = 0); coincident axes
// also keep its x axis (offset 0); an axis meeting the next one has a normal of no length.
TEST(Reading, FreeChoicesOfParallelIntersectingAndCoincidentAxes) {
    Reading reading;
    read_file(reading, fixture_path("parallel_intersecting.urdf"), "", "", 0);
    ASSERT_TRUE(reading.ok()) << reading.message;
    auto link = [&](int joint) { return reading.link(joint - 1); };
    EXPECT_NEAR(link(1)[0], 0.0, 1e-15) << "axes 1 and 2 meet";
    EXPECT_NEAR(link(1)[2], 0.4, 1e-15) << "where axis 2 meets axis 1";
    EXPECT_EQ(link(3)[2], 0.0) << "axis 3 parallel to axes 2 and 4";
    EXPECT_NEAR(link(2)[0], 0.45, 1e-15) << "the distance of the parallel axes 2 and 3";
    EXPECT_NEAR(std::fabs(link(3)[1]), kPi, 1e-15) << "axes 3 and 4 the opposite way";
    EXPECT_NEAR(link(5)[0], 0.0, 1e-15) << "axes 5 and 6 coincide";
    EXPECT_NEAR(link(5)[1], 0.0, 1e-15);
    EXPECT_NEAR(link(5)[6], 0.0, 1e-15) << "no offset about an axis the next one continues";
    EXPECT_NEAR(link(7)[0], 0.0, 1e-15) << "axes 7 and 8 coincide, the opposite way";
    EXPECT_NEAR(std::fabs(link(7)[1]), kPi, 1e-15);
    EXPECT_NEAR(link(7)[6], 0.0, 1e-15);
}

// The example arm gives back the table it was written from, with no base and no tool: its first
// axis stands on the root's origin along z and its flange is frame 6 of the table.
TEST(Reading, TheExampleArmIsItsPublishedTable) {
    Reading standard, modified;
    read_file(standard, ZRL_URDF_EXAMPLES "/ur5.urdf", "", "", 0);
    read_file(modified, ZRL_URDF_EXAMPLES "/ur5.urdf", "", "", 1);
    ASSERT_TRUE(standard.ok() && modified.ok()) << standard.message << modified.message;
    EXPECT_STREQ(standard.robot.name, "ur5");
    const double d[6] = {0.089159, 0, 0, 0.10915, 0.09465, 0.0823};
    const double a[6] = {0, -0.425, -0.39225, 0, 0, 0};
    const double alpha[6] = {kPi / 2, 0, 0, kPi / 2, -kPi / 2, 0};
    const double mass[6] = {3.7, 8.393, 2.275, 1.219, 1.219, 0.1879};
    const double centre[6][3] = {{0, -0.02561, 0.00193}, {0.2125, 0, 0.11336}, {0.15, 0, 0.0265},
                                 {0, -0.0018, 0.01634},  {0, 0.0018, 0.01634}, {0, 0, -0.001159}};
    ASSERT_EQ(standard.robot.n_links, 6);
    for (int k = 0; k < 6; ++k) {
        const double* p = standard.link(k);
        EXPECT_NEAR(p[0], a[k], 1e-15) << k;
        EXPECT_NEAR(p[1], alpha[k], 1e-15) << k;
        EXPECT_NEAR(p[2], d[k], 1e-15) << k;
        EXPECT_NEAR(p[6], 0.0, 1e-15) << k;
        EXPECT_EQ(p[7], mass[k]) << k;
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[8 + i], centre[k][i], 1e-15) << k;
        }
        EXPECT_EQ(p[VANDRA_URDF_LIMIT_UPPER], k == 2 ? kPi : 2 * kPi);
    }
    for (const Reading* reading : {&standard, &modified}) {
        for (int i = 0; i < 16; ++i) {
            const double identity = i % 5 == 0 ? 1.0 : 0.0;
            EXPECT_NEAR(reading->robot.base[i], identity, 1e-15) << i;
            EXPECT_NEAR(reading->robot.tool[i], identity, 1e-15) << i;
        }
    }
}

}  // namespace
