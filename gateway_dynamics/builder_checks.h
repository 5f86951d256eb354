// The checks of a robot description made by the robot functions (macros/robots): the links that
// vandra_link makes ("vlink" typed lists) and the robot that vandra_robot makes. Such a
// description may have been changed by hand since, field by field (Scilab assigns an existing
// field of a typed list without asking), so every command checks each field as vandra_set does
// and reads it as vandra_set stores it: I given as three principal values is the diagonal tensor,
// r as a column the same row, Tc as one value the pair [c, -c], the joint as a word its code. What
// vandra_set refuses is refused with its message.
//
// The checks take the items already read (ItemValue); each returns true when they pass, else
// false with the first fault written (Fault). The message of a fault is written apart
// (write_fault), only when it is reported.
#ifndef VANDRA_BUILDER_CHECKS_H
#define VANDRA_BUILDER_CHECKS_H

#include <cstdint>

#include "scilab_host.h"
#include "value_text.h"

namespace vandra_gw {

// One item of a description as the checks see it.
struct ItemValue {
    zrl::host::Slot slot;               // where it is and its type code
    zrl::host::Matrix matrix;           // a matrix of doubles: whole when real and two-dimensional
    const double* imaginary = nullptr;  // a complex matrix's imaginary parts
    zrl::host::Texts texts;             // a two-dimensional matrix of strings

    bool is_doubles() const { return slot.type == zrl::host::kDoubleMatrix; }
    bool is_real(int rows, int cols) const {
        return is_doubles() && matrix.whole && matrix.rows == rows && matrix.cols == cols;
    }
};

// The items of a link made by vandra_link: its type and field names, then the parameters in
// the order of the link parameter vector, then the joint limits (absent from the links of the
// first toolbox versions).
enum LinkItem : int {
    kLinkNames = 1,
    kLinkA = 2,
    kLinkAlpha,
    kLinkD,
    kLinkTheta,
    kLinkJoint,
    kLinkAux,
    kLinkOffset,
    kLinkMass,
    kLinkCom,
    kLinkInertia,
    kLinkJm,
    kLinkG,
    kLinkB,
    kLinkTc,
    kLinkLimits,
};
constexpr int kLinkItems = 16;       // of a link made now
constexpr int kFirstLinkItems = 15;  // of a link of the first toolbox versions

// The items of a robot made by vandra_robot: base and tool come after the gravity (absent from
// the robots of the first toolbox versions).
enum RobotItem : int {
    kRobotNames = 1,
    kRobotName = 2,
    kRobotManufacturer = 3,
    kRobotComment = 4,
    kRobotLinks = 5,
    kRobotCount = 6,
    kRobotConvention = 7,
    kRobotGravity = 8,
    kRobotBase = 9,
    kRobotTool = 10,
};
constexpr int kRobotItems = 10;
constexpr int kFirstRobotItems = 8;

// Whether a matrix of strings is the type and field names of a link made by vandra_link, of
// either version, for a typed list of `items` items; and its type, "vlink", alone.
bool names_vlink_type(const zrl::host::Texts& names);
bool names_link_fields(const zrl::host::Texts& names, int items);
// Whether names are those of a robot made by vandra_robot, of either version, for a typed list
// of `items` items.
bool names_robot_fields(const zrl::host::Texts& names, int items);

// The rule a value breaks, each with the builders' message.
enum class Rule {
    kNone,
    kFields,          // a "vlink" typed list with other fields than vandra_link's
    kKind,            // not of the kind or size the field takes
    kLinkCount,       // n other than the number of links
    kFinite,          // NaN or an infinity
    kNegative,        // a mass, motor inertia or viscous friction below 0
    kAsymmetric,      // an inertia tensor that is not symmetric
    kIndefinite,      // an inertia tensor with a negative principal moment
    kFrictionSigns,   // Coulomb friction of the wrong sign
    kLimitsNaN,       // joint limits with NaN
    kLimitsOrder,     // joint limits that leave no value
    kRevoluteTheta,   // theta given for a revolute joint, whose variable it is
    kPrismaticD,      // d given for a prismatic joint
    kConventionWord,  // dh given as a word
    kLastRow,         // a transform whose last row is not [0 0 0 1]
    kNotOrthonormal,  // a transform whose rotation is not orthonormal to 1e-9
    kMirror,          // a transform whose rotation has determinant -1
    kNoValue,         // a hand-built description's base or tool named without an item
};

// The first fault found: the rule, the item at fault (of a link, check_link's), the field it
// names ("m (mass)", "gravity", "base"), what the field takes (kKind), a number (kLinkCount: the
// links there are; kNoValue: the field's item), and the values the message shows: the item as
// given, or as stored (the tensor, the pair), the principal moments, the deviation.
struct Fault {
    Rule rule = Rule::kNone;
    int item = 0;
    const char* subject = "";
    const char* expected = "";
    int number = 0;
    int rows = 0;
    int cols = 0;
    double shown[16] = {};

    bool found() const { return rule != Rule::kNone; }
};

// What a link made by vandra_link stands for, checked: its 25 parameters (the link parameter
// vector) and its joint limits, [-inf, inf] for a link without them.
struct BuilderLink {
    double params[25];
    double lower = 0;
    double upper = 0;
};

// The usual link, quickly: its items gathered one by one (take_stored_item, false for an item
// that is not a real matrix of the form vandra_link stores: numbers, r of 3 values, I 3 x 3, Tc
// and qlim of 2), then the values checked at once (stored_link_passes, for a link of `count`
// items). When both pass, the link is what check_link makes of it, to the bit; when either
// fails, check_link tells why.
bool take_stored_item(int item, const zrl::host::Matrix& matrix, BuilderLink& link);
bool stored_link_passes(BuilderLink& link, int count);

// Checks the items 2 to `count` (15 or 16) of a link with vandra_link's field names, as
// vandra_set checks them, in its order: a, alpha, d, theta, joint, offset, m, r, I, Jm, G, B,
// Tc, qlim, aux, then the joint variable. items[k] is item k (items[0] and items[1] unused).
bool check_link(const ItemValue* items, int count, BuilderLink& link, Fault& fault);

// The checks of a robot made by vandra_robot, after its links: the number of links, the
// convention, the gravity, a transform (base or tool) and a text (name, manufacturer, comment).
// Each reads the value checked.
bool check_link_count(const ItemValue& item, int links, Fault& fault);
bool check_convention(const ItemValue& item, int32_t& convention, Fault& fault);
bool check_gravity(const ItemValue& item, double (&gravity)[3], Fault& fault);
// Whether 16 values (column-major) are eye(4, 4) (-0 counts as 0).
bool is_identity_transform(const double* T);
// `subject` is "base" or "tool".
bool check_transform(const ItemValue& item, const char* subject, double (&transform)[16],
                     Fault& fault);
// `subject` is "name", "manufacturer" or "comment": a single string.
bool check_text(const ItemValue& item, const char* subject, Fault& fault);
// A hand-built description's base or tool named in item 1 as field `item` of a list of `count`
// items: a fault when there is no such item.
bool check_named_item(int item, int count, const char* subject, Fault& fault);

// The message of a fault, after what `message` holds already (the command's name and the link):
// "m (mass) must be 0 or more; got -3". `value` is the item at fault (its kind is shown for
// kKind, kLinkCount and kConventionWord); `names` the field names of a link at fault with
// kFields.
void write_fault(Message& message, const zrl::host::Call& call, const Fault& fault,
                 const ItemValue& value, const zrl::host::Texts& names);

}  // namespace vandra_gw

#endif  // VANDRA_BUILDER_CHECKS_H
