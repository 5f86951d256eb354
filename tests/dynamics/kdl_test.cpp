// An independent oracle: Orocos KDL's mass matrix, velocity products, gravity torques, forward
// dynamics, tool pose and Jacobian on the six-axis arm and on random arms with revolute and
// prismatic joints, described in standard DH, which maps onto KDL's segments directly.
#include <kdl/chain.hpp>
#include <kdl/chaindynparam.hpp>
#include <kdl/chainfdsolver_recursive_newton_euler.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainjnttojacsolver.hpp>
#include <kdl/frames.hpp>
#include <kdl/jacobian.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/jntspaceinertiamatrix.hpp>

#include <array>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "arms.h"
#include "robots.h"
#include "vandra_dynamics.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
const Vect kGravity{0.7, -1.1, 9.81};  // the base's acceleration: gravity is its opposite

// Each link is a segment that turns about (or slides along) the z axis of its root and then
// moves by the link's own DH transform; its inertia is given in the link frame, the segment's
// tip. The rotor's G² Jm is the joint's own inertia.
KDL::Chain chain_of(const std::vector<LinkSpec>& links) {
    KDL::Chain chain;
    for (const LinkSpec& L : links) {
        const bool prismatic = L.joint == 1;
        const KDL::Joint joint(prismatic ? KDL::Joint::TransZ : KDL::Joint::RotZ, 1.0, 0.0,
                               L.G * L.G * L.Jm);
        const KDL::Frame tip = prismatic ? KDL::Frame::DH(L.a, L.alpha, L.q_offset, L.theta)
                                         : KDL::Frame::DH(L.a, L.alpha, L.d, L.q_offset);
        const KDL::RotationalInertia I(L.I[0], L.I[4], L.I[8], L.I[3], L.I[6], L.I[7]);
        chain.addSegment(KDL::Segment(
            joint, tip, KDL::RigidBodyInertia(L.m, KDL::Vector(L.r.x, L.r.y, L.r.z), I)));
    }
    return chain;
}

// Drives without friction, which KDL does not model.
std::vector<LinkSpec> without_friction(std::vector<LinkSpec> links) {
    for (LinkSpec& L : links) {
        L.Bm = L.Tc_pos = L.Tc_neg = 0.0;
    }
    return links;
}

KDL::JntArray array_of(const Joints& v) {
    KDL::JntArray out(static_cast<unsigned>(v.size()));
    for (size_t i = 0; i < v.size(); ++i) {
        out(i) = v[i];
    }
    return out;
}

Joints joints_of(const KDL::JntArray& a) {
    Joints out(a.rows());
    for (unsigned i = 0; i < a.rows(); ++i) {
        out[i] = a(i);
    }
    return out;
}

void expect_close(const Joints& expected, const Joints& actual, double tolerance) {
    const double scale = std::max(max_abs(expected), 1e-300);
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(expected[i], actual[i], tolerance * scale) << "joint " << i;
    }
}

struct Oracle {
    explicit Oracle(const std::vector<LinkSpec>& links)
        : chain(chain_of(links)),
          gravity(-kGravity.x, -kGravity.y, -kGravity.z),
          dynamics(chain, gravity),
          forward(chain, gravity),
          pose(chain),
          jacobian(chain) {}
    KDL::Chain chain;
    KDL::Vector gravity;
    KDL::ChainDynParam dynamics;
    KDL::ChainFdSolver_RNE forward;
    KDL::ChainFkSolverPos_recursive pose;
    KDL::ChainJntToJacSolver jacobian;
};

class AgainstKdl : public ::testing::Test {
  protected:
    static std::vector<NamedArm> arms() {
        std::vector<NamedArm> out = {{"six-axis arm", six_axis_arm(true)}};
        for (int links = 3; links <= 7; ++links) {
            for (unsigned variant : {0u, 1u}) {
                out.push_back({"random arm of " + std::to_string(links) + " links",
                               random_arm(links, 200 + 10 * links + variant, true)});
            }
        }
        for (NamedArm& arm : out) {
            arm.standard = without_friction(arm.standard);
        }
        return out;
    }
};

TEST_F(AgainstKdl, JointSpaceTerms) {
    for (const NamedArm& arm : arms()) {
        SCOPED_TRACE(arm.name);
        Oracle kdl(arm.standard);
        Model model(arm.standard, kGravity, 0);
        const int n = model.size();
        for (unsigned seed : {1u, 2u, 3u}) {
            const Joints q = random_joints(n, seed, kPi), qd = random_joints(n, seed + 7, 2.0);
            KDL::JntSpaceInertiaMatrix H(n);
            KDL::JntArray C(n), g(n);
            ASSERT_EQ(0, kdl.dynamics.JntToMass(array_of(q), H));
            ASSERT_EQ(0, kdl.dynamics.JntToCoriolis(array_of(q), array_of(qd), C));
            ASSERT_EQ(0, kdl.dynamics.JntToGravity(array_of(q), g));
            const Matrix M = model.mass(q);
            for (int c = 0; c < n; ++c) {
                Joints expected(n), actual(n);
                for (int r = 0; r < n; ++r) {
                    expected[r] = H(r, c);
                    actual[r] = M(r, c);
                }
                expect_close(expected, actual, 1e-9);
            }
            expect_close(joints_of(C), model.velocity_product(q, qd), 1e-9);
            expect_close(joints_of(g), model.gravity(q), 1e-9);
        }
    }
}

// KDL's external wrenches act on the segments; the tip load is what the last link exerts.
TEST_F(AgainstKdl, ForwardDynamicsWithATipLoad) {
    const std::array<double, 6> load{3.0, -1.0, 2.0, 0.4, -0.7, 0.2};
    for (const NamedArm& arm : arms()) {
        SCOPED_TRACE(arm.name);
        Oracle kdl(arm.standard);
        Model model(arm.standard, kGravity, 0);
        const int n = model.size();
        KDL::Wrenches on_segments(n, KDL::Wrench::Zero());
        on_segments.back() = -KDL::Wrench(KDL::Vector(load[0], load[1], load[2]),
                                          KDL::Vector(load[3], load[4], load[5]));
        for (unsigned seed : {4u, 5u}) {
            const Joints q = random_joints(n, seed, kPi), qd = random_joints(n, seed + 7, 2.0),
                         tau = random_joints(n, seed + 9, 10.0);
            KDL::JntArray qdd(n);
            ASSERT_EQ(0, kdl.forward.CartToJnt(array_of(q), array_of(qd), array_of(tau),
                                               on_segments, qdd));
            Joints ours;
            ASSERT_EQ(0, model.forward(q, qd, tau, ours, load.data()));
            expect_close(joints_of(qdd), ours, 1e-9);
        }
    }
}

TEST_F(AgainstKdl, ToolPoseAndJacobian) {
    for (const NamedArm& arm : arms()) {
        SCOPED_TRACE(arm.name);
        Oracle kdl(arm.standard);
        Model model(arm.standard, kGravity, 0);
        const int n = model.size();
        for (unsigned seed : {6u, 7u}) {
            const Joints q = random_joints(n, seed, kPi);
            KDL::Frame tip;
            ASSERT_EQ(0, kdl.pose.JntToCart(array_of(q), tip));
            const std::array<double, 16> T = model.tool(q);
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c) {
                    EXPECT_NEAR(tip.M(r, c), T[4 * c + r], 1e-12);
                }
                EXPECT_NEAR(tip.p(r), T[12 + r], 1e-12);
            }
            KDL::Jacobian J(n);
            ASSERT_EQ(0, kdl.jacobian.JntToJac(array_of(q), J));
            const std::vector<double> ours = model.jacobian(q, VANDRA_IN_BASE_FRAME);
            for (int c = 0; c < n; ++c) {
                for (int r = 0; r < 6; ++r) {
                    EXPECT_NEAR(J(r, c), ours[6 * c + r], 1e-12) << r << ", " << c;
                }
            }
        }
    }
}

}  // namespace
