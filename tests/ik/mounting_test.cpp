// Poses and Jacobians of the arm with base and tool: without them, the library's own results to
// the bit; with them, the chain base A1 ... An tool of an independent composition, the Jacobian
// of the tool point against finite differences of its pose, and the batches against the
// per-sample routines.
#include <array>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "arms.h"
#include "ik_fixtures.h"
#include "robots.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vect kGravity{0, 0, 9.81};

struct Described {
    std::string name;
    std::vector<LinkSpec> links;
    int32_t dh;
};

// The arms of the kinematics tests in both conventions.
std::vector<Described> arms() {
    std::vector<Described> out;
    for (const NamedArm& arm : test_arms(false)) {
        out.push_back({arm.name + ", standard", arm.standard, 0});
        out.push_back({arm.name + ", modified", arm_modified(arm.standard), 1});
    }
    return out;
}

Pose pose_of(const Transform& T) {
    return ::pose_of(T.data());
}

void expect_pose_near(const Pose& expected, const double* T, double tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(expected.R.e[r][c], T[4 * c + r], tolerance) << r << ", " << c;
        }
    }
    EXPECT_NEAR(expected.p.x, T[12], tolerance);
    EXPECT_NEAR(expected.p.y, T[13], tolerance);
    EXPECT_NEAR(expected.p.z, T[14], tolerance);
    EXPECT_EQ(0.0, T[3]);
    EXPECT_EQ(0.0, T[7]);
    EXPECT_EQ(0.0, T[11]);
    EXPECT_EQ(1.0, T[15]);
}

bool same_bits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(ArmPoses, WithoutBaseAndToolAreTheLibrarysOwnToTheBit) {
    const Transform identity = identity_transform();
    for (const Described& arm : arms()) {
        SCOPED_TRACE(arm.name);
        TestRobot robot(arm.links, kGravity, arm.dh);
        const int n = robot.size();
        const Joints q = random_joints(n, 3, kPi);
        vandra_set_frames(robot.get(), q.data(), 1, nullptr);
        for (const double* none : {static_cast<const double*>(nullptr), identity.data()}) {
            std::vector<double> own(16), mounted(16);
            vandra_tool_pose(robot.get(), own.data());
            vandra_arm_tool_pose(robot.get(), none, none, mounted.data());
            EXPECT_TRUE(same_bits(own, mounted));
            own.assign(16 * n, 0.0);
            mounted.assign(16 * n, 0.0);
            vandra_link_poses(robot.get(), own.data());
            vandra_arm_link_poses(robot.get(), none, none, mounted.data());
            EXPECT_TRUE(same_bits(own, mounted));
            for (int32_t frame : {VANDRA_IN_BASE_FRAME, VANDRA_IN_TOOL_FRAME}) {
                own.assign(6 * n, 0.0);
                mounted.assign(6 * n, 0.0);
                vandra_jacobian(robot.get(), own.data(), 6, frame);
                vandra_arm_jacobian(robot.get(), none, none, mounted.data(), 6, frame);
                EXPECT_TRUE(same_bits(own, mounted)) << "frame " << frame;
            }
        }
        // In the tool frame the base does not matter: still the library's own bits.
        std::mt19937_64 rng(5);
        const Transform base = random_transform(rng, 1.0);
        std::vector<double> own(6 * n), mounted(6 * n);
        vandra_jacobian(robot.get(), own.data(), 6, VANDRA_IN_TOOL_FRAME);
        vandra_arm_jacobian(robot.get(), base.data(), nullptr, mounted.data(), 6,
                            VANDRA_IN_TOOL_FRAME);
        EXPECT_TRUE(same_bits(own, mounted));
    }
}

TEST(ArmPoses, AreBaseTimesTheLinksTimesTool) {
    std::mt19937_64 rng(11);
    for (const Described& arm : arms()) {
        SCOPED_TRACE(arm.name);
        TestRobot robot(arm.links, kGravity, arm.dh);
        const int n = robot.size();
        const Transform base = random_transform(rng, 1.0), tool = random_transform(rng, 0.3);
        const Joints q = random_joints(n, 17, kPi);
        vandra_set_frames(robot.get(), q.data(), 1, nullptr);
        const std::vector<Pose> links = dh_poses(arm.links, arm.dh, q);
        const Pose B = pose_of(base), E = pose_of(tool);
        Transform T;
        vandra_arm_tool_pose(robot.get(), base.data(), tool.data(), T.data());
        expect_pose_near(B * links.back() * E, T.data(), 1e-12);
        std::vector<double> all(16 * n);
        vandra_arm_link_poses(robot.get(), base.data(), tool.data(), all.data());
        for (int k = 0; k < n; ++k) {
            const Pose expected = k + 1 < n ? B * links[k] : B * links[k] * E;
            expect_pose_near(expected, all.data() + 16 * k, 1e-12);
        }
    }
}

// The velocity of the tool point and the tool's angular velocity per unit rate of each joint, by
// central differences of the pose, in the world frame.
std::vector<double> differenced_jacobian(TestRobot& robot, const Transform& base,
                                         const Transform& tool, const Joints& q) {
    const int n = robot.size();
    const double h = 1e-6;
    std::vector<double> J(6 * n);
    auto pose_at = [&](const Joints& at) {
        vandra_set_frames(robot.get(), at.data(), 1, nullptr);
        Transform T;
        vandra_arm_tool_pose(robot.get(), base.data(), tool.data(), T.data());
        return pose_of(T);
    };
    const Pose here = pose_at(q);
    for (int k = 0; k < n; ++k) {
        Joints plus = q, minus = q;
        plus[k] += h;
        minus[k] -= h;
        const Pose a = pose_at(plus), b = pose_at(minus);
        const V3 v = (1.0 / (2 * h)) * (a.p - b.p);
        M3 Rdot{};
        for (int r = 0; r < 3; ++r) {
            for (int c = 0; c < 3; ++c) {
                Rdot.e[r][c] = (a.R.e[r][c] - b.R.e[r][c]) / (2 * h);
            }
        }
        const M3 W = Rdot * transposed(here.R);  // the skew matrix of the angular velocity
        const double column[6] = {v.x, v.y, v.z, W.e[2][1], W.e[0][2], W.e[1][0]};
        std::copy(column, column + 6, J.begin() + 6 * k);
    }
    return J;
}

TEST(ArmJacobian, IsTheVelocityOfTheToolPoint) {
    std::mt19937_64 rng(19);
    for (const Described& arm : arms()) {
        SCOPED_TRACE(arm.name);
        TestRobot robot(arm.links, kGravity, arm.dh);
        const int n = robot.size();
        const Transform base = random_transform(rng, 1.0), tool = random_transform(rng, 0.3);
        const Joints q = random_joints(n, 23, kPi);
        const std::vector<double> expected = differenced_jacobian(robot, base, tool, q);
        vandra_set_frames(robot.get(), q.data(), 1, nullptr);
        // A leading dimension of 8: the rows between the columns are left alone.
        std::vector<double> world(8 * n, 7.0), in_tool(8 * n, 7.0);
        vandra_arm_jacobian(robot.get(), base.data(), tool.data(), world.data(), 8,
                            VANDRA_IN_BASE_FRAME);
        vandra_arm_jacobian(robot.get(), base.data(), tool.data(), in_tool.data(), 8,
                            VANDRA_IN_TOOL_FRAME);
        Transform T;
        vandra_arm_tool_pose(robot.get(), base.data(), tool.data(), T.data());
        const M3 R = pose_of(T).R;
        for (int k = 0; k < n; ++k) {
            for (int r = 0; r < 6; ++r) {
                EXPECT_NEAR(expected[6 * k + r], world[8 * k + r], 1e-8) << r << ", " << k;
            }
            EXPECT_EQ(7.0, world[8 * k + 6]);
            EXPECT_EQ(7.0, in_tool[8 * k + 7]);
            // The tool-frame columns are the world's seen from the tool: R' times each half.
            for (int half = 0; half < 6; half += 3) {
                const double* w = world.data() + 8 * k + half;
                const V3 seen = transposed(R) * V3{w[0], w[1], w[2]};
                const double* t = in_tool.data() + 8 * k + half;
                EXPECT_NEAR(seen.x, t[0], 1e-12);
                EXPECT_NEAR(seen.y, t[1], 1e-12);
                EXPECT_NEAR(seen.z, t[2], 1e-12);
            }
        }
    }
}

TEST(ArmBatches, GiveThePerSampleBits) {
    std::mt19937_64 rng(29);
    const int samples = 5;
    for (const Described& arm : arms()) {
        SCOPED_TRACE(arm.name);
        TestRobot robot(arm.links, kGravity, arm.dh);
        const int n = robot.size();
        const Transform base = random_transform(rng, 1.0), tool = random_transform(rng, 0.3);
        const Transform identity = identity_transform();
        std::vector<double> Q(samples * n);
        for (double& v : Q) {
            v = std::uniform_real_distribution<double>(-kPi, kPi)(rng);
        }
        struct Mounting {
            const double* base;
            const double* tool;
        };
        for (const Mounting m :
             {Mounting{base.data(), tool.data()}, Mounting{nullptr, nullptr},
              Mounting{base.data(), identity.data()}, Mounting{nullptr, tool.data()}}) {
            std::vector<double> poses(16 * samples), links(16 * n * samples);
            std::vector<double> world(6 * n * samples), in_tool(6 * n * samples);
            vandra_arm_tool_pose_batch(robot.get(), m.base, m.tool, Q.data(), samples,
                                       poses.data());
            vandra_arm_link_poses_batch(robot.get(), m.base, m.tool, Q.data(), samples,
                                        links.data());
            vandra_arm_jacobian_batch(robot.get(), m.base, m.tool, Q.data(), samples,
                                      VANDRA_IN_BASE_FRAME, world.data());
            vandra_arm_jacobian_batch(robot.get(), m.base, m.tool, Q.data(), samples,
                                      VANDRA_IN_TOOL_FRAME, in_tool.data());
            for (int j = 0; j < samples; ++j) {
                vandra_set_frames(robot.get(), Q.data() + j, samples, nullptr);
                std::vector<double> pose(16), link(16 * n), Jw(6 * n), Jt(6 * n);
                vandra_arm_tool_pose(robot.get(), m.base, m.tool, pose.data());
                vandra_arm_link_poses(robot.get(), m.base, m.tool, link.data());
                vandra_arm_jacobian(robot.get(), m.base, m.tool, Jw.data(), 6,
                                    VANDRA_IN_BASE_FRAME);
                vandra_arm_jacobian(robot.get(), m.base, m.tool, Jt.data(), 6,
                                    VANDRA_IN_TOOL_FRAME);
                auto slice = [](const std::vector<double>& v, size_t at, size_t count) {
                    return std::vector<double>(v.begin() + at, v.begin() + at + count);
                };
                EXPECT_TRUE(same_bits(pose, slice(poses, 16 * j, 16))) << "sample " << j;
                EXPECT_TRUE(same_bits(link, slice(links, 16 * n * j, 16 * n)));
                EXPECT_TRUE(same_bits(Jw, slice(world, 6 * n * j, 6 * n)));
                EXPECT_TRUE(same_bits(Jt, slice(in_tool, 6 * n * j, 6 * n)));
            }
        }
    }
}

TEST(ArmPoses, AllocateNothing) {
    std::mt19937_64 rng(37);
    const std::vector<LinkSpec> links = six_axis_arm(false);
    TestRobot robot(links, kGravity, 0);
    const Transform base = random_transform(rng, 1.0), tool = random_transform(rng, 0.3);
    const Joints q = random_joints(6, 41, kPi);
    std::vector<double> T(16 * 6), J(36);
    vandra_set_frames(robot.get(), q.data(), 1, nullptr);
    alloc_watch_start(-1);
    vandra_arm_tool_pose(robot.get(), base.data(), tool.data(), T.data());
    vandra_arm_link_poses(robot.get(), base.data(), tool.data(), T.data());
    vandra_arm_jacobian(robot.get(), base.data(), tool.data(), J.data(), 6, VANDRA_IN_TOOL_FRAME);
    vandra_arm_jacobian_batch(robot.get(), base.data(), tool.data(), q.data(), 1,
                              VANDRA_IN_BASE_FRAME, J.data());
    alloc_watch_stop();
    EXPECT_EQ(0, alloc_watch_count());
}

}  // namespace
