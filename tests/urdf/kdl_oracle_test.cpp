// The reader against Orocos KDL's own path through the same file (kdl_parser's tree and chain):
// the tip pose, the inverse dynamics and the mass matrix of libVandra's robot, with its base and
// tool, equal KDL's on the chain for random states, in both conventions, for every fixture.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "arms.h"
#include "described_robot.h"
#include "dh_fit.h"
#include "kdl_oracle.h"
#include "urdf_support.h"

namespace {

struct Chain {
    const char* file;
    const char* root;  // "" for the defaults
    const char* tip;
};

const Chain kChains[] = {
    {"general_axes.urdf", "", ""},           // axes along x, y, z, skew; rpy origins
    {"parallel_intersecting.urdf", "", ""},  // parallel, antiparallel, intersecting, coincident
    {"prismatic.urdf", "", ""},
    {"fixed_joints.urdf", "", "tool0"},  // fixed joints before, between and after the joints
    {"fixed_joints.urdf", "base_link", "flange"},
    {"fixed_joints.urdf", "l1", "l3"},  // a root and a tip in the middle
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
                const Joints q = random_joints(n, seed, 2.5);
                const Joints qd = random_joints(n, seed + 10, 2.0);
                const Joints qdd = random_joints(n, seed + 20, 3.0);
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

// Our robot against KDL's chain of the same file at random states.
void expect_as_kdl(KdlOracle& kdl, Evaluated& ours, double tolerance, const std::string& what) {
    ASSERT_EQ(ours.size(), kdl.size()) << what;
    const int n = ours.size();
    for (unsigned seed : {5u, 6u}) {
        const Joints q = random_joints(n, seed, 2.5);
        const Joints qd = random_joints(n, seed + 10, 2.0);
        const Joints qdd = random_joints(n, seed + 20, 3.0);
        expect_same_pose(kdl.tip_pose(q), ours.tip_pose(q), tolerance, what + ", tip pose");
        expect_near_all(kdl.torques(q, qd, qdd), ours.torques(q, qd, qdd), tolerance,
                        what + ", torques");
        expect_near_all(kdl.mass(q), ours.mass(q), tolerance, what + ", mass matrix");
    }
}

// kdl_parser reads what the writer writes: every bundled arm (without drives, which KDL does not
// model) and the four-joint arm in modified DH, with a base and a tool, as KDL sees the file.
TEST(AgainstKdl, WrittenArmsAsKdlReadsThem) {
    std::vector<std::pair<std::string, DescribedRobot>> robots;
    for (const NamedArm& arm : test_arms(false)) {
        robots.push_back({arm.name, described(arm.standard, 0, true)});
    }
    robots.push_back(
        {"four-joint arm, modified", described(arm_modified(arm_standard(false)), 1, true)});
    for (auto& [name, robot] : robots) {
        KDL::Tree tree;
        ASSERT_TRUE(kdl_tree_of_text(written(robot.record()), tree)) << name;
        KdlOracle kdl(tree, "base_link", "tool0", kGravity);
        Evaluated ours(robot.record(), kGravity);
        expect_as_kdl(kdl, ours, 1e-10, name);
    }
}

// Two coplanar axes at a small angle meet far away. Below vandra_urdf::kParallelAxes they are
// taken as parallel, which changes the robot by about the angle (relative to its reach); above
// it their common normal lies about reach / angle away, where the dynamics lose about
// 1e-16 (1 / angle)^2 to rounding.
TEST(AgainstKdl, NearlyParallelAxes) {
    for (double angle : {1e-15, 1e-9, 5e-6, 1e-5, 1e-4, 1e-3, 0.1}) {
        char rpy[64];
        std::snprintf(rpy, sizeof rpy, "%.17g", angle);
        const std::string text =
            std::string("<robot name=\"near\"><link name=\"base\"/>") +
            "<joint name=\"j1\" type=\"continuous\"><parent link=\"base\"/>"
            "<child link=\"l1\"/><origin xyz=\"0 0 0.3\"/><axis xyz=\"0 1 0\"/></joint>"
            "<link name=\"l1\"><inertial><origin xyz=\"0.2 0 0\"/><mass value=\"2\"/>"
            "<inertia ixx=\"0.01\" ixy=\"0\" ixz=\"0\" iyy=\"0.02\" iyz=\"0\" izz=\"0.02\"/>"
            "</inertial></link>"
            "<joint name=\"j2\" type=\"continuous\"><parent link=\"l1\"/><child link=\"l2\"/>"
            "<origin xyz=\"0.4 0.05 0\" rpy=\"0 0 " +
            std::string(rpy) +
            "\"/>"
            "<axis xyz=\"0 1 0\"/></joint>"
            "<link name=\"l2\"><inertial><origin xyz=\"0.2 0 0\"/><mass value=\"1\"/>"
            "<inertia ixx=\"0.01\" ixy=\"0\" ixz=\"0\" iyy=\"0.02\" iyz=\"0\" izz=\"0.02\"/>"
            "</inertial></link>"
            "<joint name=\"tip\" type=\"fixed\"><parent link=\"l2\"/><child link=\"tip\"/>"
            "<origin xyz=\"0.4 0 0\"/></joint><link name=\"tip\"/></robot>";
        KDL::Tree tree;
        ASSERT_TRUE(kdl_tree_of_text(text, tree));
        const double bound = angle < vandra_urdf::kParallelAxes ? 2 * angle + 1e-12
                                                                : 2e-15 / (angle * angle) + 1e-12;
        for (int dh : {0, 1}) {
            Reading reading;
            read_text(reading, text, "", "", dh);
            ASSERT_TRUE(reading.ok()) << reading.message;
            KdlOracle kdl(tree, "base", "tip", kGravity);
            Evaluated ours(reading.robot, kGravity);
            expect_as_kdl(kdl, ours, bound, "angle " + std::string(rpy));
        }
    }
}

}  // namespace
