// The robot description, argument 1 of every dynamics command, decoded into the Robot record that
// libVandra's routines take.
//
// The description is a typed list whose items 5 to 8 are read: 5 the list of link descriptions,
// 6 the number of links used, 7 the Denavit-Hartenberg convention, 8 the gravity vector. Each link
// description is a list whose items 2, 3, ... are real matrices; their elements, item by item in
// storage order, fill the link parameter vector of libVandra's link constructors.
#ifndef VANDRA_ROBOT_DESCRIPTION_H
#define VANDRA_ROBOT_DESCRIPTION_H

#include <cstdint>

#include "command_memory.h"
#include "scilab_host.h"
#include "vandra.h"

namespace vandra_gw {

// The r, I and Tc values of one link, which the record points to: the record is the one that
// create_link_2 makes of the link parameter vector, every field to the bit, but with these values
// in the object rather than in blocks of their own (vandra::describe_link and attach_values).
struct LinkBlocks {
    Vect r;
    double I[9];
    double Tc[2];
};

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

    // Room for `count` links; false when the allocation fails.
    bool reserve_links(int32_t count);
    // Builds the next link from a parameter vector (25 values); there must be room for it.
    void add_link(const double* params);
    // The robot's gravity vector from xyz[0], xyz[1], xyz[2].
    void set_gravity(const double* xyz);

  private:
    zrl::SmallArray<Link, kInlineLinks> links_;
    zrl::SmallArray<LinkBlocks, kInlineLinks> blocks_;
    Vect gravity_{0, 0, 0};
    Robot robot_{0, &gravity_, 0, nullptr};
    int32_t built_ = 0;
};

// Decodes argument 1 into `robot`. False after reporting the first fault, item by item in
// ascending order: the description, its links, then items 6, 7 and 8.
bool decode_robot(const zrl::host::Call& call, DecodedRobot& robot);

// The way back: the robot as the parameter column of the Xcos dynamics blocks
// (vandra_block_layout.h), VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * n_links values from
// which the blocks build, with create_link_2, the records that decoding built.
void write_parameter_column(const Robot& robot, double* column);

}  // namespace vandra_gw

#endif  // VANDRA_ROBOT_DESCRIPTION_H
