// The reader against Orocos KDL's own path through the same file (kdl_parser's tree and chain):
// the tip pose, the inverse dynamics and the mass matrix of libVandra's robot, with its base and
// tool, equal KDL's on the chain for random states, in both conventions, for every fixture.
#include <gtest/gtest.h>

#include <string>

#include "kdl_oracle.h"
#include "urdf_support.h"

namespace {

struct Chain {
    const char* file;
    const char* root;  // "" for the defaults
    const char* tip;
};

const Chain kChains[] = {
    {"general_axes.urdf", "", ""},          // axes along x, y, z, skew; rpy origins
    {"parallel_intersecting.urdf", "", ""}, // parallel, antiparallel, intersecting, coincident
    {"prismatic.urdf", "", ""},
    {"fixed_joints.urdf", "", "tool0"},     // fixed joints before, between and after the joints
    {"fixed_joints.urdf", "base_link", "flange"},
    {"fixed_joints.urdf", "l1", "l3"},      // a root and a tip in the middle
    {"tree.urdf", "base", "left_hand"},
    {"tree.urdf", "base", "right_hand"},
    {"tree.urdf", "torso", "right_hand"},
    {"tree.urdf", "base", "lidar"},
};

// The base's acceleration in the root's frame: gravity pulls down -z, and a little sideways.
const Vect kGravity{0.4, -0.7, 9.81};

std::string label(const Chain& chain, int dh) {
    return std::string(chain.file) + " " + chain.root + " -> " + chain.tip +
           (dh == 1 ? ", modified" : ", standard");
}

TEST(AgainstKdl, TipPoseTorquesAndMassMatrix) {
    for (const Chain& chain : kChains) {
        KDL::Tree tree;
        ASSERT_TRUE(kdl_tree_of_file(fixture_path(chain.file), tree)) << chain.file;
        for (int dh : {0, 1}) {
            const std::string what = label(chain, dh);
            Reading reading;
            read_file(reading, fixture_path(chain.file), chain.root, chain.tip, dh);
            ASSERT_TRUE(reading.ok()) << what << ": " << reading.message;
            KdlOracle kdl(tree, reading.robot.root, reading.robot.tip, kGravity);
            Evaluated ours(reading.robot, kGravity);
            ASSERT_EQ(ours.size(), kdl.size()) << what;
            const int n = ours.size();
            for (unsigned seed : {1u, 2u, 3u, 4u}) {
                const Joints q = random_vector(n, seed, 2.5);
                const Joints qd = random_vector(n, seed + 10, 2.0);
                const Joints qdd = random_vector(n, seed + 20, 3.0);
                const std::string at = what + ", seed " + std::to_string(seed);
                expect_same_pose(kdl.tip_pose(q), ours.tip_pose(q), 1e-12, at + ", tip pose");
                // KDL models no joint friction.
                Joints tau = ours.torques(q, qd, qdd);
                const Joints friction = ours.friction(qd);
                for (int i = 0; i < n; ++i) {
                    tau[i] -= friction[i];
                }
                expect_near_all(kdl.torques(q, qd, qdd), tau, 1e-10, at + ", torques");
                expect_near_all(kdl.mass(q), ours.mass(q), 1e-10, at + ", mass matrix");
            }
        }
    }
}

}  // namespace
