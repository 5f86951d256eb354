// Forward kinematics and the Jacobian on the link frames: against products of DH rotations and
// shifts, the same physical arm in both conventions, a finite difference of the pose, the tip
// load that newton_euler carries, closed forms.
#include <array>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "alloc_watch.h"
#include "arms.h"
#include "robots.h"
#include "vandra_dynamics.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vect kGravity{0.3, -0.5, 9.81};

using Transform = std::array<double, 16>;

void expect_pose_near(const Pose& expected, const Pose& actual, double tolerance) {
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(expected.R.e[r][c], actual.R.e[r][c], tolerance) << r << ", " << c;
        }
    }
    EXPECT_NEAR(expected.p.x, actual.p.x, tolerance);
    EXPECT_NEAR(expected.p.y, actual.p.y, tolerance);
    EXPECT_NEAR(expected.p.z, actual.p.z, tolerance);
}

V3 linear(const std::vector<double>& J, int k) {
    return {J[6 * k], J[6 * k + 1], J[6 * k + 2]};
}

V3 angular(const std::vector<double>& J, int k) {
    return {J[6 * k + 3], J[6 * k + 4], J[6 * k + 5]};
}

void expect_v3_near(const V3& expected, const V3& actual, double tolerance) {
    EXPECT_NEAR(expected.x, actual.x, tolerance);
    EXPECT_NEAR(expected.y, actual.y, tolerance);
    EXPECT_NEAR(expected.z, actual.z, tolerance);
}

// From the modified frame of a link to its standard frame: Tx(a) Rx(alpha) of the standard link.
Pose modified_to_standard(const LinkSpec& standard_link) {
    return shift({standard_link.a, 0, 0}) * turn(rot_x(standard_link.alpha));
}

TEST(Kinematics, LinkPosesAreTheProductsOfTheLinkTransforms) {
    for (const NamedArm& arm : test_arms(false)) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard"));
            const auto links = dh ? arm_modified(arm.standard) : arm.standard;
            Model model(links, kGravity, dh);
            const int n = model.size();
            for (unsigned seed : {1u, 2u, 3u}) {
                const Joints q = random_joints(n, seed, kPi);
                const std::vector<Pose> expected = dh_poses(links, dh, q);
                const std::vector<double> poses = model.link_poses(q);
                for (int k = 0; k < n; ++k) {
                    SCOPED_TRACE(k);
                    expect_pose_near(expected[k], pose_of(&poses[16 * k]), 1e-14);
                    for (int e : {3, 7, 11}) {
                        EXPECT_EQ(0.0, poses[16 * k + e]);
                    }
                    EXPECT_EQ(1.0, poses[16 * k + 15]);
                }
                const Transform tool = model.tool(q);
                EXPECT_EQ(std::vector<double>(poses.end() - 16, poses.end()),
                          std::vector<double>(tool.begin(), tool.end()));
            }
        }
    }
}

// Standard frame k is modified frame k moved by Tx(a_k) Rx(alpha_k): the same physical frames,
// and the Jacobians of the two origins differ by the lever between them.
TEST(Kinematics, BothConventionsOfOneArmGiveTheSameFramesAndJacobians) {
    for (const NamedArm& arm : test_arms(true)) {
        SCOPED_TRACE(arm.name);
        Model standard(arm.standard, kGravity, 0);
        Model modified(arm_modified(arm.standard), kGravity, 1);
        const int n = standard.size();
        for (unsigned seed : {4u, 5u}) {
            const Joints q = random_joints(n, seed, kPi);
            const std::vector<double> ps = standard.link_poses(q), pm = modified.link_poses(q);
            for (int k = 0; k < n; ++k) {
                expect_pose_near(pose_of(&ps[16 * k]),
                                 pose_of(&pm[16 * k]) * modified_to_standard(arm.standard[k]),
                                 1e-14);
            }
            const Pose tool_s = pose_of(standard.tool(q).data());
            const Pose tool_m = pose_of(modified.tool(q).data());
            const V3 lever = tool_s.p - tool_m.p;
            const std::vector<double> Js = standard.jacobian(q, VANDRA_IN_BASE_FRAME);
            const std::vector<double> Jm = modified.jacobian(q, VANDRA_IN_BASE_FRAME);
            const std::vector<double> Js_tool = standard.jacobian(q, VANDRA_IN_TOOL_FRAME);
            for (int k = 0; k < n; ++k) {
                SCOPED_TRACE(k);
                expect_v3_near(angular(Js, k), angular(Jm, k), 1e-14);
                expect_v3_near(linear(Js, k), linear(Jm, k) + cross(angular(Jm, k), lever), 1e-14);
                const M3 to_tool = transposed(tool_s.R);
                expect_v3_near(to_tool * linear(Js, k), linear(Js_tool, k), 1e-14);
                expect_v3_near(to_tool * angular(Js, k), angular(Js_tool, k), 1e-14);
            }
        }
    }
}

// The rates of a pose as joint k moves alone from q, by five-point central differences: the
// linear velocity of its origin, and the angular velocity from the skew matrix Rdot R'.
struct PoseRate {
    V3 v;
    V3 w;
    double skewness;  // how far Rdot R' is from skew: 0 up to the differences' error
};

PoseRate rate_of(const std::function<Pose(const Joints&)>& pose_at, const Joints& q, int k) {
    const double h = 1e-4;
    auto at = [&](double s) {
        Joints moved = q;
        moved[k] += s;
        return pose_at(moved);
    };
    const Pose p2 = at(2 * h), p1 = at(h), m1 = at(-h), m2 = at(-2 * h);
    auto rate = [h](double f2, double f1, double g1, double g2) {
        return (-f2 + 8 * f1 - 8 * g1 + g2) / (12 * h);
    };
    const V3 v{rate(p2.p.x, p1.p.x, m1.p.x, m2.p.x), rate(p2.p.y, p1.p.y, m1.p.y, m2.p.y),
               rate(p2.p.z, p1.p.z, m1.p.z, m2.p.z)};
    M3 Rdot{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            Rdot.e[r][c] = rate(p2.R.e[r][c], p1.R.e[r][c], m1.R.e[r][c], m2.R.e[r][c]);
        }
    }
    const M3 W = Rdot * transposed(pose_at(q).R);  // skew matrix of the angular velocity
    return {v, V3{W.e[2][1], W.e[0][2], W.e[1][0]}, W.e[2][1] + W.e[1][2]};
}

// Column k of J (in the frame of `pose`) and of J_tool (in the frame of `pose` turned by R) is
// the rate of `pose_at` as joint k moves alone.
void expect_rates(const std::function<Pose(const Joints&)>& pose_at, const Joints& q,
                  const std::vector<double>& J, const std::vector<double>& J_tool) {
    const Pose pose = pose_at(q);
    for (int k = 0; k < static_cast<int>(q.size()); ++k) {
        SCOPED_TRACE(k);
        const PoseRate rate = rate_of(pose_at, q, k);
        expect_v3_near(rate.v, linear(J, k), 1e-9);
        expect_v3_near(rate.w, angular(J, k), 1e-9);
        expect_v3_near(transposed(pose.R) * rate.v, linear(J_tool, k), 1e-9);
        expect_v3_near(transposed(pose.R) * rate.w, angular(J_tool, k), 1e-9);
        EXPECT_NEAR(0.0, rate.skewness, 1e-9);
    }
}

// Column k is the rate of the tip's position and orientation as joint k moves alone.
TEST(Kinematics, JacobianIsTheDerivativeOfTheToolPose) {
    for (const NamedArm& arm : test_arms(false)) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard"));
            Model model(dh ? arm_modified(arm.standard) : arm.standard, kGravity, dh);
            const Joints q = random_joints(model.size(), 6, kPi);
            expect_rates([&](const Joints& at) { return pose_of(model.tool(at).data()); }, q,
                         model.jacobian(q, VANDRA_IN_BASE_FRAME),
                         model.jacobian(q, VANDRA_IN_TOOL_FRAME));
        }
    }
}

// At rest, the joint torques that hold a tip load are J^T of the load, in the last link's frame.
TEST(Kinematics, TipLoadTorquesAreTheTransposedToolJacobianTimesTheLoad) {
    const std::array<double, 6> load{3.0, -1.0, 2.0, 0.4, -0.7, 0.2};
    for (const NamedArm& arm : test_arms(true)) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard"));
            Model model(dh ? arm_modified(arm.standard) : arm.standard, kGravity, dh);
            const int n = model.size();
            const Joints q = random_joints(n, 7, kPi), zeros(n, 0.0);
            const Joints held = model.inverse(q, zeros, zeros, load.data());
            const Joints g = model.gravity(q);
            const std::vector<double> J = model.jacobian(q, VANDRA_IN_TOOL_FRAME);
            for (int k = 0; k < n; ++k) {
                double expected = 0.0;
                for (int r = 0; r < 6; ++r) {
                    expected += J[6 * k + r] * load[r];
                }
                EXPECT_NEAR(expected, held[k] - g[k], 1e-12 * (1 + max_abs(held))) << k;
            }
        }
    }
}

// Planar two-link arm of lengths l1, l2: the frames at the links' ends (standard) or at the
// joints (modified).
TEST(Kinematics, PlanarTwoLinkArmClosedForm) {
    const double l1 = 1.0, l2 = 0.8;
    for (int32_t dh : {0, 1}) {
        SCOPED_TRACE(dh);
        LinkSpec first, second;
        if (dh == 0) {
            first.a = l1;
            second.a = l2;
        } else {
            second.a = l1;
        }
        Model model({first, second}, kGravity, dh);
        const Joints q{0.3, -0.7};
        const double c1 = std::cos(q[0]), s1 = std::sin(q[0]);
        const double c12 = std::cos(q[0] + q[1]), s12 = std::sin(q[0] + q[1]);
        const double reach = dh == 0 ? l2 : 0.0;  // of the last frame beyond joint 2
        const Pose expected{rot_z(q[0] + q[1]),
                            {l1 * c1 + reach * c12, l1 * s1 + reach * s12, 0.0}};
        expect_pose_near(expected, pose_of(model.tool(q).data()), 1e-15);
        const std::vector<double> J = model.jacobian(q, VANDRA_IN_BASE_FRAME);
        expect_v3_near({-l1 * s1 - reach * s12, l1 * c1 + reach * c12, 0}, linear(J, 0), 1e-15);
        expect_v3_near({-reach * s12, reach * c12, 0}, linear(J, 1), 1e-15);
        expect_v3_near({0, 0, 1}, angular(J, 0), 0.0);
        expect_v3_near({0, 0, 1}, angular(J, 1), 0.0);
        const std::vector<double> J_tool = model.jacobian(q, VANDRA_IN_TOOL_FRAME);
        // In the last frame, turned by q1 + q2.
        expect_v3_near({l1 * std::sin(q[1]), l1 * std::cos(q[1]) + reach, 0}, linear(J_tool, 0),
                       1e-15);
        expect_v3_near({0, reach, 0}, linear(J_tool, 1), 1e-15);
    }
}

// One prismatic link: standard Rz(theta) Tz(d) Tx(a) Rx(alpha), modified Rx(alpha) Tx(a) Rz(theta)
// Tz(d), with d = q + q_offset, and the tip moves along the joint's z.
TEST(Kinematics, SinglePrismaticLinkClosedForm) {
    LinkSpec link;
    link.joint = 1;
    link.a = 0.2;
    link.alpha = 0.3;
    link.theta = 0.4;
    link.q_offset = 0.1;
    const double d = 0.35 + 0.1;
    const double ca = std::cos(0.3), sa = std::sin(0.3), ct = std::cos(0.4), st = std::sin(0.4);
    for (int32_t dh : {0, 1}) {
        SCOPED_TRACE(dh);
        Model model({link}, kGravity, dh);
        const Pose expected = dh == 0 ? Pose{rot_z(0.4) * rot_x(0.3), {0.2 * ct, 0.2 * st, d}}
                                      : Pose{rot_x(0.3) * rot_z(0.4), {0.2, -sa * d, ca * d}};
        expect_pose_near(expected, pose_of(model.tool({0.35}).data()), 1e-15);
        const std::vector<double> J = model.jacobian({0.35}, VANDRA_IN_BASE_FRAME);
        expect_v3_near(dh == 0 ? V3{0, 0, 1} : V3{0, -sa, ca}, linear(J, 0), 1e-16);
        expect_v3_near({0, 0, 0}, angular(J, 0), 0.0);
    }
}

// A prismatic joint moves the tip along its axis and turns nothing; a locked one does neither.
TEST(Kinematics, PrismaticAndLockedJointColumns) {
    for (int32_t dh : {0, 1}) {
        auto links = arm_standard(false);  // joints: prismatic, revolute, prismatic, revolute
        links[3].joint = 6;
        links = dh ? arm_modified(links) : links;
        Model model(links, kGravity, dh);
        const Joints q{0.2, 0.5, -0.3, 0.9};
        const std::vector<Pose> poses = dh_poses(links, dh, q);
        const std::vector<double> J = model.jacobian(q, VANDRA_IN_BASE_FRAME);
        for (int k : {0, 2}) {
            const M3 frame = dh ? poses[k].R : k == 0 ? identity3() : poses[k - 1].R;
            expect_v3_near(frame * V3{0, 0, 1}, linear(J, k), 1e-15);
            expect_v3_near({0, 0, 0}, angular(J, k), 0.0);
        }
        expect_v3_near({0, 0, 0}, linear(J, 3), 0.0);
        expect_v3_near({0, 0, 0}, angular(J, 3), 0.0);
    }
}

TEST(Kinematics, JacobianWritesOnlyItsColumnsAtTheLeadingDimension) {
    Model model(arm_standard(false), kGravity, 0);
    const Joints q{0.2, 0.5, -0.3, 0.9};
    const std::vector<double> packed = model.jacobian(q, VANDRA_IN_BASE_FRAME);
    const int ld = 8;
    const double gap = -3.0;
    std::vector<double> J(ld * 4, gap);
    vandra_jacobian(model.robot(), J.data(), ld, VANDRA_IN_BASE_FRAME);
    for (int c = 0; c < 4; ++c) {
        for (int r = 0; r < ld; ++r) {
            EXPECT_EQ(r < 6 ? packed[6 * c + r] : gap, J[r + ld * c]) << r << ", " << c;
        }
    }
}

TEST(Kinematics, RobotWithoutLinksIsAtTheBase) {
    Vect gravity{0, 0, 9.81};
    Robot empty{0, &gravity, 0, nullptr};
    Transform T;
    T.fill(5.0);
    vandra_tool_pose(&empty, T.data());
    EXPECT_EQ((Transform{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}), T);
    double untouched = 5.0;
    vandra_link_poses(&empty, &untouched);
    vandra_jacobian(&empty, &untouched, 6, VANDRA_IN_TOOL_FRAME);
    EXPECT_EQ(5.0, untouched);
}

// ---- Base and tool ---------------------------------------------------------------------------

Transform transform_of(const Pose& pose) {
    Transform T{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            T[4 * c + r] = pose.R.e[r][c];
        }
    }
    T[12] = pose.p.x;
    T[13] = pose.p.y;
    T[14] = pose.p.z;
    T[15] = 1;
    return T;
}

// A ceiling mount, turned and shifted, and a tool beyond the flange, turned and offset.
const Pose kBase = shift({0.5, -1, 3}) * turn(rot_x(kPi) * rot_z(0.3));
const Pose kTool = shift({0.05, -0.02, 0.15}) * turn(rot_x(-0.7) * rot_z(1.1));

// base * A1 ... An * tool, and with every frame base * A1 ... Ak, the tool on the last only; the
// Jacobian of the tool point is the rate of the placed tool pose, in the world frame and in the
// tool's own.
TEST(Kinematics, PlacedPosesAndTheJacobianOfTheToolPoint) {
    const Transform base = transform_of(kBase);
    const Transform tool = transform_of(kTool);
    for (const NamedArm& arm : test_arms(false)) {
        for (int32_t dh : {0, 1}) {
            SCOPED_TRACE(arm.name + (dh ? ", modified" : ", standard"));
            Model model(dh ? arm_modified(arm.standard) : arm.standard, kGravity, dh);
            const int n = model.size();
            const Joints q = random_joints(n, 9, kPi);
            Transform tip = model.tool(q);
            const Pose bare = pose_of(tip.data());
            vandra_place_poses(base.data(), tool.data(), 1, 1, tip.data());
            expect_pose_near(kBase * bare * kTool, pose_of(tip.data()), 1e-14);
            EXPECT_EQ((std::array<double, 4>{tip[3], tip[7], tip[11], tip[15]}),
                      (std::array<double, 4>{0, 0, 0, 1}));

            const std::vector<double> frames = model.link_poses(q);
            std::vector<double> placed = frames;
            placed.insert(placed.end(), frames.begin(), frames.end());  // two samples alike
            vandra_place_poses(base.data(), tool.data(), n, 2, placed.data());
            for (int sample = 0; sample < 2; ++sample) {
                for (int k = 0; k < n; ++k) {
                    SCOPED_TRACE(k);
                    const Pose frame = kBase * pose_of(&frames[16 * k]);
                    expect_pose_near(k == n - 1 ? frame * kTool : frame,
                                     pose_of(&placed[16 * (sample * n + k)]), 1e-14);
                }
            }
            // Only the base, only the tool.
            Transform shifted = model.tool(q);
            vandra_place_poses(base.data(), nullptr, 1, 1, shifted.data());
            expect_pose_near(kBase * bare, pose_of(shifted.data()), 1e-14);
            shifted = model.tool(q);
            vandra_place_poses(nullptr, tool.data(), 1, 1, shifted.data());
            expect_pose_near(bare * kTool, pose_of(shifted.data()), 1e-14);

            Transform last = model.tool(q);
            std::vector<double> J = model.jacobian(q, VANDRA_IN_BASE_FRAME);
            std::vector<double> J_tool = model.jacobian(q, VANDRA_IN_TOOL_FRAME);
            vandra_place_jacobian(base.data(), tool.data(), last.data(), n, VANDRA_IN_BASE_FRAME,
                                  J.data(), 6);
            vandra_place_jacobian(base.data(), tool.data(), nullptr, n, VANDRA_IN_TOOL_FRAME,
                                  J_tool.data(), 6);
            expect_rates(
                [&](const Joints& at) {
                    Transform T = model.tool(at);
                    vandra_place_poses(base.data(), tool.data(), 1, 1, T.data());
                    return pose_of(T.data());
                },
                q, J, J_tool);
        }
    }
}

// Without base and tool nothing is touched, whatever the poses hold, NaN and -0 included.
TEST(Kinematics, WithoutBaseAndToolPosesAndJacobiansStayAsTheyAre) {
    std::vector<double> values(16 * 3);
    for (std::size_t k = 0; k < values.size(); ++k) {
        values[k] = k % 7 == 0 ? std::nan("") : k % 5 == 0 ? -0.0 : 0.1 * static_cast<double>(k);
    }
    std::vector<double> poses = values;
    vandra_place_poses(nullptr, nullptr, 3, 1, poses.data());
    vandra_place_jacobian(nullptr, nullptr, nullptr, 8, VANDRA_IN_BASE_FRAME, values.data(), 6);
    vandra_place_jacobian(nullptr, nullptr, nullptr, 8, VANDRA_IN_TOOL_FRAME, values.data(), 6);
    EXPECT_EQ(std::memcmp(poses.data(), values.data(), values.size() * sizeof(double)), 0);
}

TEST(Kinematics, AllocatesNothing) {
    Model model(six_axis_arm(false), kGravity, 0);
    model.place(random_joints(6, 8, kPi));
    std::vector<double> T(16 * 6), J(36);
    alloc_watch_start(-1);
    vandra_tool_pose(model.robot(), T.data());
    vandra_link_poses(model.robot(), T.data());
    vandra_jacobian(model.robot(), J.data(), 6, VANDRA_IN_TOOL_FRAME);
    const Transform base = transform_of(kBase);
    vandra_place_poses(base.data(), base.data(), 6, 1, T.data());
    vandra_place_jacobian(base.data(), base.data(), T.data(), 6, VANDRA_IN_BASE_FRAME, J.data(), 6);
    alloc_watch_stop();
    EXPECT_EQ(0, alloc_watch_count());
}

}  // namespace
