// The writer: every bundled arm written and read back in either convention has the kinematics
// and the dynamics it had, its drive terms as a URDF holds them; what a URDF cannot hold is in
// the comment, to the last bit; a robot read from a file and written again reads back the same;
// what cannot be written is refused word for word.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "arms.h"
#include "described_robot.h"
#include "urdf_support.h"

namespace {

const Vect kGravity{0.4, -0.7, 9.81};

std::vector<std::pair<std::string, DescribedRobot>> bundled_robots() {
    std::vector<std::pair<std::string, DescribedRobot>> out;
    for (const NamedArm& arm : test_arms(true)) {
        out.push_back({arm.name, described(arm.standard, 0, true)});
    }
    out.push_back(
        {"four-joint arm, modified", described(arm_modified(arm_standard(true)), 1, true)});
    return out;
}

// Same kinematics and dynamics of two robots, with their bases and tools, at random states.
void expect_same_robot(const VandraUrdfRobot& expected, const VandraUrdfRobot& actual,
                       const std::string& what) {
    ASSERT_EQ(expected.n_links, actual.n_links) << what;
    Evaluated a(expected, kGravity), b(actual, kGravity);
    const int n = a.size();
    for (unsigned seed : {1u, 2u, 3u}) {
        const Joints q = random_joints(n, seed, 2.5);
        const Joints qd = random_joints(n, seed + 10, 2.0);
        const Joints qdd = random_joints(n, seed + 20, 3.0);
        expect_same_pose(a.tip_pose(q), b.tip_pose(q), 1e-12, what + ", tip pose");
        expect_near_all(a.torques(q, qd, qdd), b.torques(q, qd, qdd), 1e-10, what + ", torques");
        expect_near_all(a.mass(q), b.mass(q), 1e-10, what + ", mass matrix");
    }
}

TEST(Writer, EveryBundledArmReadsBackInBothConventions) {
    for (auto& [name, robot] : bundled_robots()) {
        const std::string text = written(robot.record());
        DescribedRobot joint_side = with_joint_side_drives(robot);
        for (int dh : {0, 1}) {
            const std::string what = name + (dh == 1 ? ", read as modified" : ", read as standard");
            Reading back;
            read_text(back, text, "", "", dh);
            ASSERT_TRUE(back.ok()) << what << ": " << back.message;
            EXPECT_STREQ(back.robot.root, "base_link");
            EXPECT_STREQ(back.robot.tip, "tool0");
            expect_same_robot(joint_side.record(), back.robot, what);
            for (int k = 0; k < robot.size(); ++k) {
                for (int i : {7, VANDRA_URDF_LIMIT_LOWER, VANDRA_URDF_LIMIT_UPPER}) {
                    EXPECT_EQ(back.link(k)[i], robot.link(k)[i]) << what << ", link " << k;
                }
            }
        }
    }
}

// The rotor inertia and the gear ratio of each joint, and an asymmetric Coulomb friction, in the
// comment, each number as the shortest text that reads back to the same double.
TEST(Writer, TheCommentHoldsWhatAUrdfCannot) {
    DescribedRobot robot = described(arm_standard(true), 0, false);
    const std::string text = written(robot.record());
    for (int k = 0; k < robot.size(); ++k) {
        const std::string line = "joint_" + std::to_string(k + 1) + ": rotor inertia Jm = ";
        const std::size_t at = text.find(line);
        ASSERT_NE(at, std::string::npos) << line;
        char* end = nullptr;
        EXPECT_EQ(std::strtod(text.c_str() + at + line.size(), &end), robot.link(k)[20]);
        const std::string gear = ", gear ratio G = ";
        ASSERT_EQ(std::string(end, gear.size()), gear);
        EXPECT_EQ(std::strtod(end + gear.size(), &end), robot.link(k)[21]);
        const std::string coulomb = ", Coulomb friction [c+ c-] = [";
        ASSERT_EQ(std::string(end, coulomb.size()), coulomb);
        EXPECT_EQ(std::strtod(end + coulomb.size(), &end), robot.link(k)[23]);
        EXPECT_EQ(std::strtod(end, &end), robot.link(k)[24]);
    }
    EXPECT_EQ(text.find("--", text.find("<!--") + 4), text.find("-->")) << "one comment";
}

TEST(Writer, AnImportedRobotWrittenAgainReadsBackTheSame) {
    const struct {
        const char* file;
        const char* tip;
    } files[] = {{"general_axes.urdf", ""},
                 {"parallel_intersecting.urdf", ""},
                 {"prismatic.urdf", ""},
                 {"fixed_joints.urdf", "tool0"},
                 {"tree.urdf", "right_hand"}};
    for (const auto& file : files) {
        for (int dh : {0, 1}) {
            Reading first, again;
            read_file(first, fixture_path(file.file), "", file.tip, dh);
            ASSERT_TRUE(first.ok()) << first.message;
            read_text(again, written(first.robot), "", "", dh);
            ASSERT_TRUE(again.ok()) << again.message;
            EXPECT_STREQ(again.robot.name, first.robot.name);
            expect_same_robot(first.robot, again.robot, std::string(file.file) + " again");
        }
    }
}

TEST(Writer, TheNameIsEscaped) {
    DescribedRobot robot = described(arm_standard(false), 0, false);
    robot.name = "a <\"quoted\"> & 'odd'\tarm\non two lines\r";
    Reading back;
    read_text(back, written(robot.record()));
    ASSERT_TRUE(back.ok()) << back.message;
    EXPECT_EQ(std::string(back.robot.name), robot.name);
}

TEST(Writer, WhatCannotBeWrittenIsRefused) {
    struct Case {
        const char* what;
        void (*change)(DescribedRobot&);
        const char* message;
    };
    static const Case kCases[] = {
        {"convention", [](DescribedRobot& r) { r.dh = 2; },
         "the DH convention must be 0 (standard) or 1 (modified), not 2"},
        {"no links", [](DescribedRobot& r) { r.rows.clear(); }, "a robot of no links has no URDF"},
        {"joint type", [](DescribedRobot& r) { r.link(1)[4] = 2.5; },
         "link 2: joint type 2.5 is neither revolute (0) nor prismatic (1)"},
        {"not finite", [](DescribedRobot& r) { r.link(0)[7] = std::nan(""); },
         "link 1: parameter 8 is not finite"},
        {"infinite", [](DescribedRobot& r) { r.link(2)[0] = HUGE_VAL; },
         "link 3: parameter 1 is not finite"},
        {"limit", [](DescribedRobot& r) { r.link(0)[VANDRA_URDF_LIMIT_UPPER] = std::nan(""); },
         "link 1: a joint limit is not a number"},
        {"mass", [](DescribedRobot& r) { r.link(3)[7] = -1.0; }, "link 4 has a negative mass"},
        {"inertia", [](DescribedRobot& r) { r.link(1)[12] += 1e-3; },
         "link 2: the inertia tensor is not symmetric"},
        {"base", [](DescribedRobot& r) { r.base[0] = 2.0; }, "the base is not a rigid transform"},
        {"mirrored base", [](DescribedRobot& r) { r.base[10] = -1.0; },
         "the base is not a rigid transform"},
        {"tool", [](DescribedRobot& r) { r.tool[3] = 0.5; }, "the tool is not a rigid transform"},
        {"tool not finite", [](DescribedRobot& r) { r.tool[13] = std::nan(""); },
         "the tool is not finite"},
        {"name", [](DescribedRobot& r) { r.name = "bell\a"; },
         "the robot's name holds a control character"},
    };
    for (const Case& c : kCases) {
        DescribedRobot robot = described(arm_standard(true), 0, false);
        c.change(robot);
        const VandraUrdfRobot record = robot.record();
        char* text = nullptr;
        char* message = nullptr;
        EXPECT_EQ(vandra_urdf_write(&record, &text, &message), VANDRA_URDF_FAILED) << c.what;
        EXPECT_EQ(text, nullptr) << c.what;
        EXPECT_STREQ(message, c.message) << c.what;
        vandra_urdf_free_text(message);
    }
}

}  // namespace
