// Orocos KDL's ChainIkSolverPos_LMA as a reference on the same targets: its chain of the robot with
// base and tool has this library's poses; from a start near a non-redundant arm's solution both
// solvers find the same joints; and every target that KDL reaches within the limits, this
// library's solver reaches too.
#include <kdl/chain.hpp>
#include <kdl/chainfksolverpos_recursive.hpp>
#include <kdl/chainiksolverpos_lma.hpp>
#include <kdl/frames.hpp>
#include <kdl/jntarray.hpp>
#include <kdl/utilities/utility.h>

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "ik_fixtures.h"
#include "kdl_chain.h"
#include "vandra_ik.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

class AgainstKdl : public ::testing::Test {
  protected:
    // As shipped, KDL's pose error ignores rotations below 1e-6 rad.
    void SetUp() override { KDL::epsilon = 1e-15; }

    static std::vector<ArmCase> arms() {
        std::vector<ArmCase> out = {puma560(), iiwa14()};
        for (const ArmCase& c : random_mounted_arms()) {
            if (c.links.size() >= 6) {
                out.push_back(c);
            }
        }
        return out;
    }
};

using vandra_kdl::array_of;
using vandra_kdl::joints_of;

// KDL's joints moved by whole turns into the limits where they can be (its solver ignores them).
Joints into_limits(const ArmCase& c, Joints q) {
    for (size_t k = 0; k < q.size(); ++k) {
        if (c.links[k].joint != 0) {
            continue;
        }
        for (int m = -3; m <= 3 && !(q[k] >= c.lo[k] && q[k] <= c.hi[k]); ++m) {
            const double v = q[k] + 2 * kPi * m;
            if (v >= c.lo[k] && v <= c.hi[k]) {
                q[k] = v;
            }
        }
    }
    return q;
}

TEST_F(AgainstKdl, ChainHasTheLibrarysPoses) {
    for (const ArmCase& c : arms()) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        const KDL::Chain chain = vandra_kdl::chain_of(*arm.robot(), c.base.data(), c.tool.data());
        ASSERT_EQ(static_cast<unsigned>(arm.n()), chain.getNrOfJoints());
        KDL::ChainFkSolverPos_recursive fk(chain);
        std::mt19937_64 rng(401);
        for (int t = 0; t < 10; ++t) {
            const Joints q = arm.random_joints(rng);
            KDL::Frame F;
            ASSERT_GE(fk.JntToCart(array_of(q), F), 0);
            const Transform T = arm.pose(q);
            for (int r = 0; r < 3; ++r) {
                for (int col = 0; col < 3; ++col) {
                    EXPECT_NEAR(F.M(r, col), T[4 * col + r], 1e-12);
                }
                EXPECT_NEAR(F.p(r), T[12 + r], 1e-12);
            }
        }
    }
}

TEST_F(AgainstKdl, BothSolversFindTheSameNearbySolution) {
    for (const ArmCase& c : arms()) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        const KDL::Chain chain = vandra_kdl::chain_of(*arm.robot(), c.base.data(), c.tool.data());
        KDL::ChainIkSolverPos_LMA lma(chain, Eigen::Matrix<double, 6, 1>::Ones(), 1e-12, 500,
                                      1e-15);
        const bool redundant = arm.n() > 6;
        std::mt19937_64 rng(403);
        for (int t = 0; t < 20; ++t) {
            const Joints truth = arm.random_joints(rng);
            const Transform T = arm.pose(truth);
            Joints start = truth;
            for (double& v : start) {
                v += 0.05;
            }
            start = arm.within_limits(start) ? start : truth;
            KDL::JntArray out(arm.n());
            ASSERT_GE(lma.CartToJnt(array_of(start), vandra_kdl::frame_of(T.data()), out), 0);
            const Joints theirs = joints_of(out);
            const TestArm::Solution ours = arm.ikine(T, &start, arm.options());
            ASSERT_TRUE(ours.ok);
            EXPECT_LE(arm.error(theirs, T), 1e-10);
            if (!redundant) {
                EXPECT_LT(distance(ours.q, theirs), 1e-7) << "target " << t;
            }
        }
    }
}

TEST_F(AgainstKdl, ReachesEveryTargetKdlReachesWithinTheLimits) {
    for (const ArmCase& c : arms()) {
        SCOPED_TRACE(c.name);
        TestArm arm(c);
        const KDL::Chain chain = vandra_kdl::chain_of(*arm.robot(), c.base.data(), c.tool.data());
        KDL::ChainIkSolverPos_LMA lma(chain, Eigen::Matrix<double, 6, 1>::Ones(), 1e-11, 500,
                                      1e-15);
        std::mt19937_64 rng(407);
        int kdl_reached = 0, ours_reached = 0;
        for (int t = 0; t < 50; ++t) {
            const Transform T = arm.pose(arm.random_joints(rng));
            const Joints start = arm.random_joints(rng);
            KDL::JntArray out(arm.n());
            lma.CartToJnt(array_of(start), vandra_kdl::frame_of(T.data()), out);
            const Joints theirs = into_limits(c, joints_of(out));
            const bool kdl_ok = arm.within_limits(theirs) && arm.error(theirs, T) <= 1e-10;
            const TestArm::Solution ours = arm.ikine(T, &start, arm.options());
            kdl_reached += kdl_ok ? 1 : 0;
            ours_reached += ours.ok ? 1 : 0;
            EXPECT_TRUE(ours.ok || !kdl_ok) << "target " << t;
        }
        EXPECT_EQ(50, ours_reached) << "KDL reached " << kdl_reached;
    }
}

}  // namespace
