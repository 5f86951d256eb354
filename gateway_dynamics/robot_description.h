// The robot description, argument 1 of every dynamics command, decoded into the Robot record that
// libVandra's routines take, with the joint limits, base and tool beside it.
//
// The description is a typed list whose items 5 to 8 are read: 5 the list of link descriptions,
// 6 the number of links used, 7 the Denavit-Hartenberg convention, 8 the gravity vector. Each link
// description is a list whose items 2, 3, ... are real matrices; their elements, item by item in
// storage order, fill the link parameter vector of libVandra's link constructors.
//
// A link made by vandra_link (a "vlink" typed list) is read by its fields instead, checked and
// normalised as vandra_set checks and stores them, its joint limits with it (builder_checks.h);
// so is a robot made by vandra_robot (a "robot" typed list with its fields, all of whose links are
// "vlink" typed lists), its base and tool with it. A field of theirs changed by hand is then read
// as vandra_set would store it, or refused with vandra_set's message after the command's name.
#ifndef VANDRA_ROBOT_DESCRIPTION_H
#define VANDRA_ROBOT_DESCRIPTION_H

#include <cstdint>

#include "command_memory.h"
#include "scilab_host.h"
#include "vandra.h"

namespace vandra_gw {

// A joint's limits, in rad or m; -inf and inf where it has none.
struct JointLimits {
    double lower;
    double upper;
};

// The r, I and Tc values of one link, which the record points to: the record is the one that
// create_link_2 makes of the link parameter vector, every field to the bit, but with these values
// in the object rather than in blocks of their own (vandra::describe_link and attach_values).
// The joint limits beside them.
struct LinkBlocks {
    Vect r;
    double I[9];
    double Tc[2];
    JointLimits limits;
};

// Whether a command reads the base and tool of a hand-built description: its items named "base"
// and "tool" in item 1, each a 4x4 homogeneous transform checked as vandra_robot checks it, the
// identity when there is no such item. A description made by the builders always has its base
// and tool read and checked.
enum class HandBuiltPlacement { kIgnored, kRead };

// Owns the Robot record of one call and all it points to: the link records and their values, the
// gravity vector in the object itself; released on every path. The records of a robot of up to
// kInlineLinks links are in the object too (a command keeps it on its stack), those of a larger
// one in command memory. Every link description is built and checked, also those beyond the
// n_links that the evaluation uses.
class DecodedRobot {
  public:
    static constexpr int32_t kInlineLinks = 8;

    DecodedRobot() = default;
    DecodedRobot(const DecodedRobot&) = delete;
    DecodedRobot& operator=(const DecodedRobot&) = delete;

    Robot& robot() { return robot_; }
    int32_t built_links() const { return built_; }

    // The limits of joint `link` (counted from 0, below built_links()).
    JointLimits joint_limits(int32_t link) const {
        return blocks_[static_cast<std::size_t>(link)].limits;
    }
    // The pose of the base frame in the world and of the tool in the last link's frame: 4x4
    // homogeneous transforms, 16 doubles column-major, the identity unless the description
    // gives another.
    const double* base() const { return base_; }
    const double* tool() const { return tool_; }
    bool base_is_identity() const { return base_identity_; }
    bool tool_is_identity() const { return tool_identity_; }
    // The same for the library's placing routines: null for the identity.
    const double* placed_base() const { return base_identity_ ? nullptr : base_; }
    const double* placed_tool() const { return tool_identity_ ? nullptr : tool_; }

    // Room for `count` links; false when the allocation fails.
    bool reserve_links(int32_t count);
    // Builds the next link from a parameter vector (25 values), without limits or with them;
    // there must be room for it.
    void add_link(const double* params);
    void add_link(const double* params, JointLimits limits);
    // The robot's gravity vector from xyz[0], xyz[1], xyz[2].
    void set_gravity(const double* xyz);
    // The base or the tool: 16 doubles, a homogeneous transform.
    void set_base(const double* transform);
    void set_tool(const double* transform);

  private:
    zrl::SmallArray<Link, kInlineLinks> links_;
    zrl::SmallArray<LinkBlocks, kInlineLinks> blocks_;
    Vect gravity_{0, 0, 0};
    Robot robot_{0, &gravity_, 0, nullptr};
    int32_t built_ = 0;
    double base_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    double tool_[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    bool base_identity_ = true;
    bool tool_identity_ = true;
};

// Decodes argument 1 into `robot`. False after reporting the first fault, item by item in
// ascending order: the description, its links, then items 6, 7 and 8 (n, dh and gravity of a
// robot made by the builders), then the base and the tool.
bool decode_robot(const zrl::host::Call& call, DecodedRobot& robot,
                  HandBuiltPlacement placement = HandBuiltPlacement::kIgnored);

// Argument 1 when it is plainly no robot description, as users pass it by mistake: a robot's
// name, or a link made by vandra_link. True after refusing it with what to pass instead; any
// other value is left to decode_robot, whose messages the specified commands keep.
bool refuse_mistaken_robot(const zrl::host::Call& call);

// The way back: the robot as the parameter column of the Xcos dynamics blocks
// (vandra_block_layout.h), VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * n_links values from
// which the blocks build, with create_link_2, the records that decoding built.
void write_parameter_column(const Robot& robot, double* column);

}  // namespace vandra_gw

#endif  // VANDRA_ROBOT_DESCRIPTION_H
