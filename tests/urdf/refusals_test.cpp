// What the reader refuses, word for word: files that cannot be read, malformed XML, documents
// urdfdom refuses, joints that make no tree, chains with joints a serial robot cannot hold, links
// without the inertia their mass needs, roots and tips that do not make a chain. Each message names
// the file, the line and the link or joint at fault.
#include <gtest/gtest.h>

#include <string>

#include "urdf_support.h"

namespace {

struct Refusal {
    const char* file;  // under fixtures/
    const char* root;
    const char* tip;
    const char* message;  // after "<path>"
};

const Refusal kRefusals[] = {
    {"errors/no_such_file.urdf", "", "", ": No such file or directory"},
    {"errors", "", "", " is not a file"},
    {"errors/malformed.urdf", "", "", ":8: malformed XML: Error reading end tag."},
    {"errors/not_a_robot.urdf", "", "", ": no <robot> element"},
    {"errors/no_limits.urdf", "", "",
     ":4: Joint [j1] is of type REVOLUTE but it does not specify limits"},
    {"errors/two_roots.urdf", "", "",
     ":3: Failed to find root link: Two root links found: [base] and [stray]"},
    {"errors/loop.urdf", "", "", ":10: joint 'j2' closes a loop: link 'b' hangs below itself"},
    {"errors/two_parents.urdf", "", "", ":14: link 'b' has two parent joints, 'j2' and 'j3'"},
    {"errors/no_inertia.urdf", "", "", ":12: link 'l1': <inertial> has no <inertia>"},
    {"errors/no_mass.urdf", "", "", ":12: link 'l1': <inertial> has no <mass>"},
    {"errors/negative_mass.urdf", "", "", ":24: link 'l2' has a negative mass"},
    {"errors/floating.urdf", "", "",
     ":17: joint 'free' is floating: a chain holds revolute, continuous, prismatic and fixed "
     "joints only"},
    {"errors/planar.urdf", "", "",
     ":17: joint 'slab' is planar: a chain holds revolute, continuous, prismatic and fixed "
     "joints only"},
    {"errors/mimic.urdf", "", "",
     ":17: joint 'j2' mimics joint 'j1': a chain holds no mimic joints"},
    {"errors/zero_axis.urdf", "", "", ":17: joint 'j2' has an axis of zero length"},
    {"tree.urdf", "", "",
     ": the tree has 3 leaves below 'base', so the tip must be named: 'left_hand', "
     "'right_hand', 'lidar'"},
    {"tree.urdf", "", "hand", ": the tip 'hand' is not a link of the robot"},
    {"tree.urdf", "arm", "", ": the root 'arm' is not a link of the robot"},
    {"tree.urdf", "left_upper", "right_hand",
     ": the tip 'right_hand' does not hang below the root 'left_upper'"},
    {"fixed_joints.urdf", "world", "base_link", ": no joint moves between 'world' and 'base_link'"},
};

// How a path stands in a message: quoted where the file could not be read.
std::string named(const std::string& path, const std::string& message) {
    if (message == ": No such file or directory") {
        return "cannot open '" + path + "'" + message;
    }
    if (message == " is not a file") {
        return "'" + path + "'" + message;
    }
    return path + message;
}

TEST(Refusals, EveryFaultIsNamedWithItsLine) {
    for (const Refusal& refusal : kRefusals) {
        const std::string path = fixture_path(refusal.file);
        for (int dh : {0, 1}) {
            Reading reading;
            read_file(reading, path, refusal.root, refusal.tip, dh);
            EXPECT_EQ(reading.status, VANDRA_URDF_FAILED) << refusal.file;
            EXPECT_EQ(reading.message, named(path, refusal.message));
            EXPECT_EQ(reading.robot.n_links, 0);
            EXPECT_EQ(reading.robot.links, nullptr);
        }
    }
}

TEST(Refusals, TextInMemoryIsNamedAsSuch) {
    Reading reading;
    read_text(reading, text_of_file(fixture_path("errors/malformed.urdf")));
    EXPECT_EQ(reading.message, "URDF text:8: malformed XML: Error reading end tag.");
    Reading empty;
    read_text(empty, "");
    EXPECT_EQ(empty.message, "URDF text: malformed XML: Error document empty.");
    // The text ends where the bytes end, whatever they hold.
    Reading cut;
    const std::string text = text_of_file(fixture_path("general_axes.urdf"));
    read_text(cut, text.substr(0, text.size() / 2));
    EXPECT_EQ(cut.status, VANDRA_URDF_FAILED);
    EXPECT_EQ(cut.message.rfind("URDF text:", 0), 0u) << cut.message;
}

TEST(Refusals, AConventionOtherThanZeroOrOne) {
    for (int dh : {-1, 2}) {
        Reading reading;
        read_file(reading, fixture_path("general_axes.urdf"), "", "", dh);
        EXPECT_EQ(reading.message, "the DH convention must be 0 (standard) or 1 (modified), not " +
                                       std::to_string(dh));
    }
}

// A caller that wants no message still learns the status.
TEST(Refusals, WithoutAPlaceForTheMessage) {
    VandraUrdfRobot robot;
    EXPECT_EQ(vandra_urdf_read_file(fixture_path("errors/mimic.urdf").c_str(), nullptr, nullptr, 1,
                                    &robot, nullptr),
              VANDRA_URDF_FAILED);
    EXPECT_EQ(robot.links, nullptr);
    EXPECT_EQ(vandra_urdf_read_file(fixture_path("general_axes.urdf").c_str(), nullptr, nullptr, 1,
                                    &robot, nullptr),
              VANDRA_URDF_OK);
    EXPECT_EQ(robot.n_links, 6);
    vandra_urdf_free(&robot);
    EXPECT_EQ(robot.links, nullptr);
    vandra_urdf_free(nullptr);
}

}  // namespace
