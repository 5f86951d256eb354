#include "robot_description.h"

#include <cmath>
#include <cstddef>

#include "link_parameters.h"
#include "refusal.h"

namespace vandra_gw {

namespace host = zrl::host;

namespace {

// The link parameter buffer: the link constructors read slots 0 to 24, slot 25 is spare.
constexpr int kParameterSlots = 26;
constexpr int kRevolute = 0;
constexpr int kPrismatic = 1;

// Items of the robot description that are decoded.
constexpr int kLinksItem = 5;
constexpr int kLinkCountItem = 6;
constexpr int kConventionItem = 7;
constexpr int kGravityItem = 8;

constexpr const char* kUnknownRobotType = "\tUnknown type for robot object\n";
constexpr const char* kOutOfMemory = "%s: out of memory";

// Reads item `item` of `list` as a real matrix. `link` names the list in messages: the link
// description counted from 1, or 0 for the robot description itself.
bool read_list_matrix(const host::Call& call, const host::List& list, int item, int link,
                      host::Matrix& matrix) {
    if (!host::read_matrix(call, list.item(call.env, item), matrix)) {
        return false;
    }
    if (!matrix.whole) {
        if (link == 0) {
            return refuse("%s: robot item %d must be a real matrix with two dimensions", call.name,
                          item);
        }
        return refuse(
            "%s: item %d of link description %d must be a real matrix with two dimensions",
            call.name, item, link);
    }
    return true;
}

// Most items hold one value: copied as such, not through a call of memcpy.
void copy_values(const host::Matrix& value, double* to) {
    if (value.size() == 1) {
        *to = value.data[0];
        return;
    }
    for (std::size_t t = 0; t < value.size(); ++t) {
        to[t] = value.data[t];
    }
}

// Concatenates the items 2, 3, ... of link description `link` into the parameter buffer. An item
// of r x c elements takes r*c slots, one slot when it has fewer than two; an empty item writes
// nothing, so its slot keeps what the previous link left there.
bool fill_parameters(const host::Call& call, host::Slot description, int link,
                     double (&params)[kParameterSlots]) {
    host::List items;
    if (!host::open_list(call, description, items)) {
        return false;
    }
    std::size_t slot = 0;
    for (int item = 2; item <= items.count; ++item) {
        host::Matrix value;
        if (!read_list_matrix(call, items, item, link, value)) {
            return false;
        }
        const std::size_t taken = value.size() >= 2 ? value.size() : 1;
        if (taken > kParameterSlots - slot) {
            return refuse("%s: link description %d fills more than %d parameter slots", call.name,
                          link, kParameterSlots);
        }
        copy_values(value, params + slot);
        slot += taken;
    }
    return true;
}

// Only revolute and prismatic joints get a frame; any other type would leave it unset.
bool check_joint_type(const host::Call& call, const double (&params)[kParameterSlots], int link) {
    const double type = std::trunc(params[vandra::kJointType]);
    if (type == kRevolute || type == kPrismatic) {
        return true;
    }
    return refuse(
        "%s: link description %d has joint type %g; 0 (revolute) or 1 (prismatic) expected",
        call.name, link, params[vandra::kJointType]);
}

// Item 5: one link record per entry, built from a parameter buffer carried over between links.
bool decode_links(const host::Call& call, host::Slot item, DecodedRobot& robot) {
    host::List links;
    if (!host::open_list(call, item, links)) {
        return false;
    }
    if (!robot.reserve_links(links.count)) {
        return refuse(kOutOfMemory, call.name);
    }
    double params[kParameterSlots] = {};  // what the first link leaves unwritten reads as zero
    for (int link = 1; link <= links.count; ++link) {
        if (!fill_parameters(call, links.item(call.env, link), link, params) ||
            !check_joint_type(call, params, link)) {
            return false;
        }
        robot.add_link(params);
    }
    return true;
}

// Items 6 and 7: the first element of a real matrix, truncated toward zero.
bool read_leading_value(const host::Call& call, const host::List& description, int item,
                        const char* what, double& value) {
    host::Matrix matrix;
    if (!read_list_matrix(call, description, item, 0, matrix)) {
        return false;
    }
    if (matrix.size() == 0) {
        return refuse("%s: robot item %d (%s) is empty", call.name, item, what);
    }
    value = std::trunc(matrix.data[0]);
    return true;
}

// Item 6. Every later step walks n_links links, so it may not exceed the links built from item 5.
bool decode_link_count(const host::Call& call, const host::List& description, DecodedRobot& robot) {
    double count = 0;
    if (!read_leading_value(call, description, kLinkCountItem, "number of links", count)) {
        return false;
    }
    if (!(count >= 0)) {
        return refuse("%s: robot item 6 (number of links) must be 0 or more", call.name);
    }
    if (count > robot.built_links()) {
        return refuse("%s: robot item 6 asks for %g links but item 5 describes %d", call.name,
                      count, static_cast<int>(robot.built_links()));
    }
    robot.robot().n_links = static_cast<int32_t>(count);
    return true;
}

// Item 7. Only conventions 0 and 1 give the links a frame.
bool decode_convention(const host::Call& call, const host::List& description, DecodedRobot& robot) {
    double convention = 0;
    if (!read_leading_value(call, description, kConventionItem, "DH convention", convention)) {
        return false;
    }
    if (convention != 0 && convention != 1) {
        return refuse("%s: robot item 7 (DH convention) must be 0 (standard) or 1 (modified)",
                      call.name);
    }
    robot.robot().dh_type = static_cast<int32_t>(convention);
    return true;
}

// Item 8: the first three elements in storage order.
bool decode_gravity(const host::Call& call, const host::List& description, DecodedRobot& robot) {
    host::Matrix matrix;
    if (!read_list_matrix(call, description, kGravityItem, 0, matrix)) {
        return false;
    }
    if (matrix.size() < 3) {
        return refuse("%s: robot item 8 (gravity) needs 3 elements", call.name);
    }
    robot.set_gravity(matrix.data);
    return true;
}

}  // namespace

void describe_link(const double* p, LinkBlocks& blocks, Link& link) {
    vandra::describe_link(link, p);
    vandra::attach_values(link, p, &blocks.r, blocks.I, blocks.Tc);
}

void write_link_parameters(const Link& link, double* params) {
    vandra::write_parameters(link, params);
}

bool DecodedRobot::reserve_links(int32_t count) {
    const std::size_t records = count > 0 ? static_cast<std::size_t>(count) : 0;
    if (!links_.allocate(records) || !blocks_.allocate(records)) {
        return false;
    }
    robot_.links = links_.get();
    built_ = 0;
    return true;
}

void DecodedRobot::add_link(const double* params) {
    describe_link(params, blocks_[built_], links_[built_]);
    ++built_;
}

void DecodedRobot::set_gravity(const double* xyz) {
    gravity_ = Vect{xyz[0], xyz[1], xyz[2]};
}

bool decode_robot(const host::Call& call, DecodedRobot& robot) {
    const host::Slot argument = host::argument_slot(call, 1);
    if (argument.type != host::kTypedList) {
        return refuse("%s", kUnknownRobotType);
    }
    host::List description;
    if (!host::open_list(call, argument, description)) {
        return false;
    }
    if (description.count < kGravityItem) {
        return refuse("%s: the robot description has %d items; at least 8 expected", call.name,
                      description.count);
    }
    // Item 5 is built before item 6 is checked against it; the items before 5 and after 8 are
    // not part of the model.
    return decode_links(call, description.item(call.env, kLinksItem), robot) &&
           decode_link_count(call, description, robot) &&
           decode_convention(call, description, robot) && decode_gravity(call, description, robot);
}

}  // namespace vandra_gw
