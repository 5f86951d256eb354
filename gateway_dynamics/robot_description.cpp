#include "robot_description.h"

#include <cmath>
#include <cstddef>
#include <cwchar>

#include "host_objects.h"
#include "link_parameters.h"
#include "refusal.h"
#include "vandra_block_layout.h"

namespace vandra_gw {

namespace host = zrl::host;

namespace {

// The link parameter buffer: the link constructors read slots 0 to 24, slot 25 is spare.
constexpr int kParameterSlots = 26;

// Items of the robot description that are decoded.
constexpr int kLinksItem = 5;
constexpr int kLinkCountItem = 6;
constexpr int kConventionItem = 7;
constexpr int kGravityItem = 8;

constexpr const char* kUnknownRobotType = "\tUnknown type for robot object\n";
constexpr const char* kOutOfMemory = "%s: out of memory";

// The two readers of a description. Both give decoding the same values; they differ in where
// they read them and in what a fault does. Each has:
//   open_description(list)     argument 1 as the typed list of a description
//   open_item(list, k, inner)  item k of a list as a list
//   read_item(list, k, matrix) item k of a list as a matrix of doubles (matrix.whole false for a
//                              complex one or one of more than two dimensions)
//   refuse(format, ...)        a fault of the description: false

// Reads through the host's API and reports every fault with the commands' messages.
class ReportingReader {
  public:
    explicit ReportingReader(const host::Call& call) : call_(call) {}

    bool open_description(host::List& description) const {
        const host::Slot argument = host::argument_slot(call_, 1);
        if (argument.type != host::kTypedList) {
            return refuse("%s", kUnknownRobotType);
        }
        return host::open_list(call_, argument, description);
    }
    bool open_item(const host::List& list, int item, host::List& inner) const {
        return host::open_list(call_, list.item(call_.env, item), inner);
    }
    bool read_item(const host::List& list, int item, host::Matrix& matrix) const {
        return host::read_matrix(call_, list.item(call_.env, item), matrix);
    }
    template <typename... Values>
    bool refuse(const char* format, Values... values) const {
        return vandra_gw::refuse(format, values...);
    }

  private:
    const host::Call& call_;
};

// Reads straight from the host's objects (host_objects.h), which is several times quicker for a
// description of a hundred small matrices, and declines silently at the first value it does not
// take and at the first fault: the description is then read again by the reporting reader.
class DirectReader {
  public:
    explicit DirectReader(const host::Call& call) : call_(call) {}

    bool declined() const { return declined_; }

    bool open_description(host::List& description) {
        return open(call_.argument(1), true, description);
    }
    bool open_item(const host::List& list, int item, host::List& inner) {
        return open(host::objects::list_item(list.var, item), false, inner);
    }
    bool read_item(const host::List& list, int item, host::Matrix& matrix) {
        return host::objects::read_matrix(list.var, item, matrix) || decline();
    }
    template <typename... Values>
    bool refuse(const char* /*format*/, Values... /*values*/) {
        return decline();
    }

  private:
    bool open(scilabVar var, bool typed, host::List& list) {
        list = host::List{var, host::objects::list_size(var, typed), false};
        return list.count >= 0 || decline();
    }
    bool decline() {
        declined_ = true;
        return false;
    }

    const host::Call& call_;
    bool declined_ = false;
};

// Reads item `item` of `list` as a real matrix. `link` names the list in messages: the link
// description counted from 1, or 0 for the robot description itself.
template <typename Reader>
bool read_list_matrix(const host::Call& call, Reader& reader, const host::List& list, int item,
                      int link, host::Matrix& matrix) {
    if (!reader.read_item(list, item, matrix)) {
        return false;
    }
    if (!matrix.whole) {
        if (link == 0) {
            return reader.refuse("%s: robot item %d must be a real matrix with two dimensions",
                                 call.name, item);
        }
        return reader.refuse(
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

// A link made by the builders: a typed list whose type, the first name of item 1, is "vlink".
// Its items 2 to 15 are the parameters; the joint limits after them are not.
constexpr int kBuilderLinkLastItem = 15;

bool is_builder_link(scilabEnv env, const host::List& items) {
    if (items.cell || items.count < 1 || scilab_getType(env, items.var) != host::kTypedList) {
        return false;
    }
    scilabVar names = scilab_getListItem(env, items.var, 0);
    if (names == nullptr || scilab_getType(env, names) != host::kString ||
        scilab_getSize(env, names) < 1) {
        return false;
    }
    wchar_t* type = nullptr;
    scilab_getString(env, names, &type);  // the first name
    return type != nullptr && std::wcscmp(type, L"vlink") == 0;
}

// Concatenates the items 2, 3, ... of link description `link` (item `link` of `links`) into the
// parameter buffer. An item of r x c elements takes r*c slots, one slot when it has fewer than
// two; an empty item writes nothing, so its slot keeps what the previous link left there.
template <typename Reader>
bool fill_parameters(const host::Call& call, Reader& reader, const host::List& links, int link,
                     double (&params)[kParameterSlots]) {
    host::List items;
    if (!reader.open_item(links, link, items)) {
        return false;
    }
    const int last = is_builder_link(call.env, items) && items.count > kBuilderLinkLastItem
                         ? kBuilderLinkLastItem
                         : items.count;
    std::size_t slot = 0;
    for (int item = 2; item <= last; ++item) {
        host::Matrix value;
        if (!read_list_matrix(call, reader, items, item, link, value)) {
            return false;
        }
        const std::size_t taken = value.size() >= 2 ? value.size() : 1;
        if (taken > kParameterSlots - slot) {
            return reader.refuse("%s: link description %d fills more than %d parameter slots",
                                 call.name, link, kParameterSlots);
        }
        copy_values(value, params + slot);
        slot += taken;
    }
    return true;
}

// Only revolute and prismatic joints get a frame; any other type would leave it unset.
template <typename Reader>
bool check_joint_type(const host::Call& call, Reader& reader,
                      const double (&params)[kParameterSlots], int link) {
    if (vandra::names_moving_joint(params[vandra::kJointType])) {
        return true;
    }
    return reader.refuse(
        "%s: link description %d has joint type %g; 0 (revolute) or 1 (prismatic) expected",
        call.name, link, params[vandra::kJointType]);
}

// Item 5: one link record per entry, built from a parameter buffer carried over between links.
// Running out of memory is no fault of the description: both readers report it.
template <typename Reader>
bool decode_links(const host::Call& call, Reader& reader, const host::List& description,
                  DecodedRobot& robot) {
    host::List links;
    if (!reader.open_item(description, kLinksItem, links)) {
        return false;
    }
    if (!robot.reserve_links(links.count)) {
        return refuse(kOutOfMemory, call.name);
    }
    double params[kParameterSlots] = {};  // what the first link leaves unwritten reads as zero
    for (int link = 1; link <= links.count; ++link) {
        if (!fill_parameters(call, reader, links, link, params) ||
            !check_joint_type(call, reader, params, link)) {
            return false;
        }
        robot.add_link(params);
    }
    return true;
}

// Items 6 and 7: the first element of a real matrix, truncated toward zero.
template <typename Reader>
bool read_leading_value(const host::Call& call, Reader& reader, const host::List& description,
                        int item, const char* what, double& value) {
    host::Matrix matrix;
    if (!read_list_matrix(call, reader, description, item, 0, matrix)) {
        return false;
    }
    if (matrix.size() == 0) {
        return reader.refuse("%s: robot item %d (%s) is empty", call.name, item, what);
    }
    value = std::trunc(matrix.data[0]);
    return true;
}

// Item 6. Every later step walks n_links links, so it may not exceed the links built from item 5.
template <typename Reader>
bool decode_link_count(const host::Call& call, Reader& reader, const host::List& description,
                       DecodedRobot& robot) {
    double count = 0;
    if (!read_leading_value(call, reader, description, kLinkCountItem, "number of links", count)) {
        return false;
    }
    if (!(count >= 0)) {
        return reader.refuse("%s: robot item 6 (number of links) must be 0 or more", call.name);
    }
    if (count > robot.built_links()) {
        return reader.refuse("%s: robot item 6 asks for %g links but item 5 describes %d",
                             call.name, count, static_cast<int>(robot.built_links()));
    }
    robot.robot().n_links = static_cast<int32_t>(count);
    return true;
}

// Item 7. Only conventions 0 and 1 give the links a frame.
template <typename Reader>
bool decode_convention(const host::Call& call, Reader& reader, const host::List& description,
                       DecodedRobot& robot) {
    double convention = 0;
    if (!read_leading_value(call, reader, description, kConventionItem, "DH convention",
                            convention)) {
        return false;
    }
    if (convention != 0 && convention != 1) {
        return reader.refuse(
            "%s: robot item 7 (DH convention) must be 0 (standard) or 1 (modified)", call.name);
    }
    robot.robot().dh_type = static_cast<int32_t>(convention);
    return true;
}

// Item 8: the first three elements in storage order.
template <typename Reader>
bool decode_gravity(const host::Call& call, Reader& reader, const host::List& description,
                    DecodedRobot& robot) {
    host::Matrix matrix;
    if (!read_list_matrix(call, reader, description, kGravityItem, 0, matrix)) {
        return false;
    }
    if (matrix.size() < 3) {
        return reader.refuse("%s: robot item 8 (gravity) needs 3 elements", call.name);
    }
    robot.set_gravity(matrix.data);
    return true;
}

// The whole description, item by item in ascending order: its links, then items 6, 7 and 8.
template <typename Reader>
bool decode_with(const host::Call& call, Reader& reader, DecodedRobot& robot) {
    host::List description;
    if (!reader.open_description(description)) {
        return false;
    }
    if (description.count < kGravityItem) {
        return reader.refuse("%s: the robot description has %d items; at least 8 expected",
                             call.name, description.count);
    }
    // Item 5 is built before item 6 is checked against it; the items before 5 and after 8 are
    // not part of the model.
    return decode_links(call, reader, description, robot) &&
           decode_link_count(call, reader, description, robot) &&
           decode_convention(call, reader, description, robot) &&
           decode_gravity(call, reader, description, robot);
}

}  // namespace

bool DecodedRobot::reserve_links(int32_t count) {
    const std::size_t records = count > 0 ? static_cast<std::size_t>(count) : 0;
    built_ = 0;
    robot_.links = nullptr;
    if (!links_.allocate(records) || !blocks_.allocate(records)) {
        return false;
    }
    robot_.links = records > 0 ? links_.get() : nullptr;
    return true;
}

void DecodedRobot::add_link(const double* params) {
    Link& link = links_[built_];
    LinkBlocks& blocks = blocks_[built_];
    vandra::describe_link(link, params);
    vandra::attach_values(link, params, &blocks.r, blocks.I, blocks.Tc);
    ++built_;
}

void DecodedRobot::set_gravity(const double* xyz) {
    gravity_ = Vect{xyz[0], xyz[1], xyz[2]};
}

void write_parameter_column(const Robot& robot, double* column) {
    column[VANDRA_PARAMS_COUNT] = robot.n_links;
    column[VANDRA_PARAMS_CONVENTION] = robot.dh_type;
    column[VANDRA_PARAMS_GRAVITY] = robot.gravity->x;
    column[VANDRA_PARAMS_GRAVITY + 1] = robot.gravity->y;
    column[VANDRA_PARAMS_GRAVITY + 2] = robot.gravity->z;
    for (int32_t k = 0; k < robot.n_links; ++k) {
        vandra::write_parameters(robot.links[k],
                                 column + VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * k);
    }
}

bool decode_robot(const host::Call& call, DecodedRobot& robot) {
    DirectReader direct(call);
    if (decode_with(call, direct, robot)) {
        return true;
    }
    if (!direct.declined()) {
        return false;  // out of memory, reported
    }
    ReportingReader reporting(call);
    return decode_with(call, reporting, robot);
}

}  // namespace vandra_gw
