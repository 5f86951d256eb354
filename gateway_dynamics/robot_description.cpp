#include "robot_description.h"

#include <cmath>
#include <algorithm>
#include <cstddef>
#include <cwchar>
#include <limits>

#include "builder_checks.h"
#include "host_objects.h"
#include "link_parameters.h"
#include "refusal.h"
#include "vandra_block_layout.h"
#include "value_text.h"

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
//   peek_matrix(list, k, matrix), peek_texts(list, k, texts)
//                              item k of a list if it is a matrix of doubles, of strings,
//                              else false without declining
//   read_value(list, k, value) item k of a list as the builders' checks see it
//   read_names(list, names)    item 1 of a typed list, its names; false, a fault of nothing,
//                              when they are not texts
//   refuse(format, ...)        a fault of the description: false
//   refuse_fault(link, fault, value, names)
//                              a fault of the builders' checks, in link `link` (0: the robot)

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
    bool read_value(const host::List& list, int item, ItemValue& value) const {
        value = ItemValue{};
        value.slot = list.item(call_.env, item);
        if (value.slot.type == host::kDoubleMatrix) {
            host::read_matrix(call_, value.slot, value.matrix);
            if (scilab_isComplex(call_.env, value.slot.var) != 0) {
                double* real = nullptr;
                double* imaginary = nullptr;
                scilab_getDoubleComplexArray(call_.env, value.slot.var, &real, &imaginary);
                value.imaginary = imaginary;
            }
        } else if (value.slot.type == host::kString) {
            host::read_texts(call_, value.slot, value.texts);
        }
        return true;
    }
    bool peek_matrix(const host::List& list, int item, host::Matrix& matrix) const {
        const host::Slot slot = list.item(call_.env, item);
        return slot.type == host::kDoubleMatrix && host::read_matrix(call_, slot, matrix);
    }
    bool peek_texts(const host::List& list, int item, host::Texts& texts) const {
        return host::read_texts(call_, list.item(call_.env, item), texts);
    }
    bool read_names(const host::List& list, host::Texts& names) const {
        return !list.cell && list.count >= 1 &&
               host::read_texts(call_, list.item(call_.env, 1), names);
    }
    template <typename... Values>
    bool refuse(const char* format, Values... values) const {
        return vandra_gw::refuse(format, values...);
    }
    bool refuse_fault(int link, const Fault& fault, const ItemValue& value,
                      const host::Texts& names) const {
        Message message(host_number_format());
        message.text(call_.name).text(": ");
        if (link > 0) {
            message.format("link %d: ", link);
        }
        write_fault(message, call_, fault, value, names);
        return vandra_gw::refuse("%s", message.c_str());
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
    // Real matrices and matrices of strings; any other value is read by the reporting reader.
    // Only what the checks read of the value's kind is written (the rest is left as it was).
    bool read_value(const host::List& list, int item, ItemValue& value) {
        if (host::objects::read_matrix(list.var, item, value.matrix)) {
            value.slot.type = host::kDoubleMatrix;
            value.imaginary = nullptr;
            return true;
        }
        value.slot.var = host::objects::list_item(list.var, item);
        if (host::objects::read_texts(value.slot.var, value.texts)) {
            value.slot.type = host::kString;
            return true;
        }
        return decline();
    }
    // A real matrix, or false without declining.
    bool peek_matrix(const host::List& list, int item, host::Matrix& matrix) {
        return host::objects::read_matrix(list.var, item, matrix);
    }
    bool peek_texts(const host::List& list, int item, host::Texts& texts) {
        return host::objects::read_texts(host::objects::list_item(list.var, item), texts);
    }
    bool read_names(const host::List& list, host::Texts& names) {
        return list.count >= 1 &&
               host::objects::read_texts(host::objects::list_item(list.var, 1), names);
    }
    template <typename... Values>
    bool refuse(const char* /*format*/, Values... /*values*/) {
        return decline();
    }
    bool refuse_fault(int, const Fault&, const ItemValue&, const host::Texts&) { return decline(); }

  private:
    bool open(scilabVar var, bool typed, host::List& list) {
        list.var = var;
        list.count = host::objects::list_size(var, typed, &list.type);
        list.cell = false;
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

// Concatenates the items 2, 3, ... of hand-built link description `link` into the parameter
// buffer. An item of r x c elements takes r*c slots, one slot when it has fewer than two; an
// empty item writes nothing, so its slot keeps what the previous link left there.
template <typename Reader>
bool fill_parameters(const host::Call& call, Reader& reader, const host::List& items, int link,
                     double (&params)[kParameterSlots]) {
    std::size_t slot = 0;
    for (int item = 2; item <= items.count; ++item) {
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

// The items of a link as the checks see them, item k at [k].
using LinkValues = ItemValue[kLinkItems + 1];

// The items of a link in the form vandra_link stores them, gathered; false at the first that is
// not.
template <typename Reader>
bool gather_stored_link(Reader& reader, const host::List& items, BuilderLink& link) {
    for (int item = kLinkA; item <= items.count; ++item) {
        host::Matrix matrix;
        if (!reader.peek_matrix(items, item, matrix) || !take_stored_item(item, matrix, link)) {
            return false;
        }
    }
    return true;
}

// Whether names are those of a link made by vandra_link, for a link of `items` items. The robot
// functions give all links of a robot one object of names, so that after the first link a
// comparison of their address is enough: `known` holds the last names found right.
bool builder_link_fields(const host::Texts& names, int items, host::Texts& known) {
    if (known.data != nullptr && names.data == known.data && names.rows == known.rows &&
        names.cols == known.cols) {
        return names.cols == items;  // found right for a link of as many items
    }
    if (!names_link_fields(names, items)) {
        return false;
    }
    known = names;
    return true;
}

// A link made by vandra_link, its items read by their fields and checked as vandra_set checks
// them; the parameter buffer carried to the next link then holds its 25 parameters as stored.
template <typename Reader>
bool decode_builder_link(Reader& reader, const host::List& items, const host::Texts& names,
                         int link, double (&params)[kParameterSlots], host::Texts& known_names,
                         DecodedRobot& robot) {
    if (!builder_link_fields(names, items.count, known_names)) {
        Fault fault;
        fault.rule = Rule::kFields;
        return reader.refuse_fault(link, fault, ItemValue{}, names);
    }
    BuilderLink checked;
    if (!gather_stored_link(reader, items, checked) || !stored_link_passes(checked, items.count)) {
        LinkValues values;
        for (int item = kLinkA; item <= items.count; ++item) {
            if (!reader.read_value(items, item, values[item])) {
                return false;
            }
        }
        Fault fault;
        if (!check_link(values, items.count, checked, fault)) {
            return reader.refuse_fault(link, fault, values[fault.item], names);
        }
    }
    for (int k = 0; k < vandra::kTcNegative + 1; ++k) {
        params[k] = checked.params[k];
    }
    robot.add_link(params, JointLimits{checked.lower, checked.upper});
    return true;
}

// What item 5 turned out to be: whether it is a plain list of links made by vandra_link only.
struct LinksRead {
    bool all_builder_links = true;
    bool plain_list = false;
};

// Item 5: one link record per entry, built from a parameter buffer carried over between links.
// Running out of memory is no fault of the description: both readers report it.
template <typename Reader>
bool decode_links(const host::Call& call, Reader& reader, const host::List& description,
                  DecodedRobot& robot, LinksRead& read) {
    host::List links;
    if (!reader.open_item(description, kLinksItem, links)) {
        return false;
    }
    read.plain_list = links.type == sci_list;
    if (!robot.reserve_links(links.count)) {
        return refuse(kOutOfMemory, call.name);
    }
    double params[kParameterSlots] = {};  // what the first link leaves unwritten reads as zero
    host::Texts known_names;
    for (int link = 1; link <= links.count; ++link) {
        host::List items;
        if (!reader.open_item(links, link, items)) {
            return false;
        }
        host::Texts names;
        if (items.type == sci_tlist && reader.read_names(items, names) &&
            ((known_names.data != nullptr && names.data == known_names.data) ||
             names_vlink_type(names))) {
            if (!decode_builder_link(reader, items, names, link, params, known_names, robot)) {
                return false;
            }
            continue;
        }
        read.all_builder_links = false;
        if (!fill_parameters(call, reader, items, link, params) ||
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

// The base (item 9) or tool (item 10) of a robot made by vandra_robot, a homogeneous transform;
// the identity, as mostly, is what the robot has already.
template <typename Reader>
bool decode_transform(Reader& reader, const host::List& description, int item, const char* subject,
                      DecodedRobot& robot) {
    host::Matrix matrix;
    if (reader.peek_matrix(description, item, matrix) && matrix.rows == 4 && matrix.cols == 4 &&
        matrix.whole && is_identity_transform(matrix.data)) {
        return true;
    }
    ItemValue value;
    Fault fault;
    double transform[16];
    if (!reader.read_value(description, item, value)) {
        return false;
    }
    if (!check_transform(value, subject, transform, fault)) {
        return reader.refuse_fault(0, fault, value, host::Texts{});
    }
    item == kRobotTool ? robot.set_tool(transform) : robot.set_base(transform);
    return true;
}

// The name, manufacturer and comment of a robot made by vandra_robot: single strings.
template <typename Reader>
bool check_texts(Reader& reader, const host::List& description) {
    static const char* const kSubjects[] = {"name", "manufacturer", "comment"};
    for (int item = kRobotName; item <= kRobotComment; ++item) {
        host::Texts texts;
        if (reader.peek_texts(description, item, texts) && texts.size() == 1) {
            continue;  // as mostly
        }
        ItemValue value;
        if (!reader.read_value(description, item, value)) {
            return false;
        }
        Fault fault;
        if (!check_text(value, kSubjects[item - kRobotName], fault)) {
            return reader.refuse_fault(0, fault, value, host::Texts{});
        }
    }
    return true;
}

// A robot made by vandra_robot, after its links: n, dh and gravity checked as vandra_set checks
// them, then its base and tool (a robot of the first toolbox versions has neither), then its
// texts.
template <typename Reader>
bool decode_builder_robot(Reader& reader, const host::List& description, DecodedRobot& robot) {
    const host::Texts none;
    ItemValue value;
    Fault fault;
    const auto refused = [&] { return reader.refuse_fault(0, fault, value, none); };
    if (!reader.read_value(description, kRobotCount, value)) {
        return false;
    }
    if (!check_link_count(value, robot.built_links(), fault)) {
        return refused();
    }
    robot.robot().n_links = robot.built_links();
    if (!reader.read_value(description, kRobotConvention, value)) {
        return false;
    }
    if (!check_convention(value, robot.robot().dh_type, fault)) {
        return refused();
    }
    double gravity[3];
    if (!reader.read_value(description, kRobotGravity, value)) {
        return false;
    }
    if (!check_gravity(value, gravity, fault)) {
        return refused();
    }
    robot.set_gravity(gravity);
    if (description.count == kRobotItems &&
        !(decode_transform(reader, description, kRobotBase, "base", robot) &&
          decode_transform(reader, description, kRobotTool, "tool", robot))) {
        return false;
    }
    return check_texts(reader, description);
}

// The item of a hand-built description named `name` in item 1 (its type included), the first of
// them; 0 for none.
int named_item(const host::Texts& names, const wchar_t* name) {
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (std::wcscmp(names.data[k], name) == 0) {
            return static_cast<int>(k) + 1;
        }
    }
    return 0;
}

// A hand-built description's base and tool, by name; the identity for one it does not name.
template <typename Reader>
bool decode_named_placement(Reader& reader, const host::List& description, const host::Texts& names,
                            DecodedRobot& robot) {
    for (const bool tool : {false, true}) {
        const char* subject = tool ? "tool" : "base";
        const int item = named_item(names, tool ? L"tool" : L"base");
        if (item == 0) {
            continue;
        }
        ItemValue value;
        Fault fault;
        double transform[16];
        if (!check_named_item(item, description.count, subject, fault)) {
            return reader.refuse_fault(0, fault, value, host::Texts{});
        }
        if (!reader.read_value(description, item, value)) {
            return false;
        }
        if (!check_transform(value, subject, transform, fault)) {
            return reader.refuse_fault(0, fault, value, host::Texts{});
        }
        tool ? robot.set_tool(transform) : robot.set_base(transform);
    }
    return true;
}

// The whole description, item by item in ascending order: its links, then items 6, 7 and 8, then
// the base and tool. A robot made by the builders is told by its field names and its links.
template <typename Reader>
bool decode_with(const host::Call& call, Reader& reader, DecodedRobot& robot,
                 HandBuiltPlacement placement) {
    host::List description;
    if (!reader.open_description(description)) {
        return false;
    }
    if (description.count < kGravityItem) {
        return reader.refuse("%s: the robot description has %d items; at least 8 expected",
                             call.name, description.count);
    }
    host::Texts names;
    const bool named = reader.read_names(description, names);
    LinksRead links;
    // Item 5 is built before item 6 is checked against it; the items before 5 are not part of
    // the model.
    if (!decode_links(call, reader, description, robot, links)) {
        return false;
    }
    if (named && names_robot_fields(names, description.count) && links.plain_list &&
        links.all_builder_links) {
        return decode_builder_robot(reader, description, robot);
    }
    return decode_link_count(call, reader, description, robot) &&
           decode_convention(call, reader, description, robot) &&
           decode_gravity(call, reader, description, robot) &&
           (placement == HandBuiltPlacement::kIgnored || !named ||
            decode_named_placement(reader, description, names, robot));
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
    constexpr double kInf = std::numeric_limits<double>::infinity();
    add_link(params, JointLimits{-kInf, kInf});
}

void DecodedRobot::add_link(const double* params, JointLimits limits) {
    Link& link = links_[built_];
    LinkBlocks& blocks = blocks_[built_];
    vandra::describe_link(link, params);
    vandra::attach_values(link, params, &blocks.r, blocks.I, blocks.Tc);
    blocks.limits = limits;
    ++built_;
}

void DecodedRobot::set_gravity(const double* xyz) {
    gravity_ = Vect{xyz[0], xyz[1], xyz[2]};
}

void DecodedRobot::set_base(const double* transform) {
    std::copy(transform, transform + 16, base_);
    base_identity_ = is_identity_transform(base_);
}

void DecodedRobot::set_tool(const double* transform) {
    std::copy(transform, transform + 16, tool_);
    tool_identity_ = is_identity_transform(tool_);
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

bool decode_robot(const host::Call& call, DecodedRobot& robot, HandBuiltPlacement placement) {
    DirectReader direct(call);
    if (decode_with(call, direct, robot, placement)) {
        return true;
    }
    if (!direct.declined()) {
        return false;  // out of memory, reported
    }
    constexpr double kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    robot.set_base(kIdentity);  // as before the direct reads
    robot.set_tool(kIdentity);
    ReportingReader reporting(call);
    return decode_with(call, reporting, robot, placement);
}

namespace {

constexpr const char* kRobotExpected =
    "%s: argument 1 (robot) must be a robot description such as vandra_model(\"puma560\"); ";

// A text where the robot goes: refused with the text shown (as ASCII, as far as a message shows
// it).
bool refuse_robot_name(const host::Call& call, const host::Slot& robot) {
    wchar_t* text = nullptr;
    if (scilab_isScalar(call.env, robot.var) == 0 ||
        scilab_getString(call.env, robot.var, &text) != STATUS_OK || text == nullptr) {
        Message message(host_number_format());
        message.format(kRobotExpected, call.name).text("got a matrix of strings");
        return refuse("%s", message.c_str());
    }
    char shown[41] = "";
    std::size_t length = 0;
    for (; length + 1 < sizeof shown && text[length] != L'\0'; ++length) {
        const wchar_t c = text[length];
        shown[length] = c >= 32 && c < 127 ? static_cast<char>(c) : '?';
    }
    shown[length] = '\0';
    Message message(host_number_format());
    message.format(kRobotExpected, call.name).format("got \"%s\"", shown);
    return refuse("%s", message.c_str());
}

// Whether a typed list is a link made by vandra_link.
bool is_builder_link(const host::Call& call, const host::Slot& value) {
    host::List items;
    host::Texts names;
    return host::open_list(call, value, items) && !items.cell && items.count >= 1 &&
           host::read_texts(call, items.item(call.env, 1), names) && names_vlink_type(names);
}

}  // namespace

bool refuse_mistaken_robot(const host::Call& call) {
    const host::Slot robot = host::argument_slot(call, 1);
    if (robot.type == host::kString) {
        refuse_robot_name(call, robot);
        return true;
    }
    if (robot.type == host::kTypedList && is_builder_link(call, robot)) {
        Message message(host_number_format());
        message.format(kRobotExpected, call.name)
            .text("got a link (vandra_link): vandra_robot(link) makes a robot of it");
        refuse("%s", message.c_str());
        return true;
    }
    return false;
}

}  // namespace vandra_gw
