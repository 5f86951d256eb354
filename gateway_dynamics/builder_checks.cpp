#include "builder_checks.h"

#include <algorithm>
#include <cmath>
#include <cwctype>
#include <limits>

#include "link_parameters.h"

namespace vandra_gw {

namespace host = zrl::host;

namespace {

// ---- Field names ---------------------------------------------------------------------------

constexpr const wchar_t* kLinkFieldNames[kLinkItems] = {
    L"vlink", L"a", L"alpha", L"d",  L"theta", L"joint", L"aux", L"offset",
    L"m",     L"r", L"I",     L"Jm", L"G",     L"B",     L"Tc",  L"qlim"};
constexpr const wchar_t* kRobotFieldNames[kRobotItems] = {
    L"robot", L"name", L"manufacturer", L"comment", L"links",
    L"n",     L"dh",   L"gravity",      L"base",    L"tool"};

// Two texts alike, character by character: the names are a few letters long, and a robot has a
// hundred of them to compare at each call.
bool same_text(const wchar_t* text, const wchar_t* name) {
    for (; *name != L'\0'; ++text, ++name) {
        if (*text != *name) {
            return false;
        }
    }
    return *text == L'\0';
}

// names is a row of `count` names, those of `fields`.
bool names_are(const host::Texts& names, const wchar_t* const* fields, int count) {
    if (names.rows != 1 || names.cols != count) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        if (!same_text(names.data[k], fields[k])) {
            return false;
        }
    }
    return true;
}

// ---- Faults --------------------------------------------------------------------------------

// Each check returns true when the value passes, else false with the fault written: the record
// of a fault is written only when there is one.
bool fault_of(Fault& fault, Rule rule, const char* subject) {
    fault.rule = rule;
    fault.subject = subject;
    return false;
}

bool kind_fault(Fault& fault, const char* subject, const char* expected) {
    fault.expected = expected;
    return fault_of(fault, Rule::kKind, subject);
}

// A fault whose message shows rows x cols values.
bool shown_fault(Fault& fault, Rule rule, const char* subject, int rows, int cols,
                 const double* values) {
    fault.rows = rows;
    fault.cols = cols;
    std::copy(values, values + rows * cols, fault.shown);
    return fault_of(fault, rule, subject);
}

// ---- Values --------------------------------------------------------------------------------

// A shape a field takes: rows x cols.
struct Shape {
    int rows;
    int cols;
};

constexpr Shape kScalar[] = {{1, 1}};
constexpr Shape kVector3[] = {{1, 3}, {3, 1}};
constexpr Shape kInertiaForms[] = {{3, 3}, {1, 6}, {6, 1}, {1, 3}, {3, 1}};
constexpr Shape kFrictionForms[] = {{1, 1}, {1, 2}, {2, 1}};
constexpr Shape kPair[] = {{1, 2}, {2, 1}};
constexpr Shape kTransform[] = {{4, 4}};

template <std::size_t N>
bool has_shape(const ItemValue& item, const Shape (&shapes)[N]) {
    for (const Shape& shape : shapes) {
        if (item.is_real(shape.rows, shape.cols)) {
            return true;
        }
    }
    return false;
}

bool all_finite(const host::Matrix& matrix) {
    for (std::size_t k = 0; k < matrix.size(); ++k) {
        if (!std::isfinite(matrix.data[k])) {
            return false;
        }
    }
    return true;
}

// A real matrix of one of the shapes, of finite values (the robot functions' vdr_reals).
template <std::size_t N>
bool check_reals(const ItemValue& item, const char* subject, const Shape (&shapes)[N],
                 const char* expected, Fault& fault) {
    if (!has_shape(item, shapes)) {
        return kind_fault(fault, subject, expected);
    }
    if (!all_finite(item.matrix)) {
        return shown_fault(fault, Rule::kFinite, subject, item.matrix.rows, item.matrix.cols,
                           item.matrix.data);
    }
    return true;
}

// A real number, finite; at least 0 when `nonnegative`.
bool check_number(const ItemValue& item, const char* subject, bool nonnegative, double& value,
                  Fault& fault) {
    if (!check_reals(item, subject, kScalar, "a real number", fault)) {
        return false;
    }
    value = item.matrix.data[0];
    return !(nonnegative && value < 0) ||
           shown_fault(fault, Rule::kNegative, subject, 1, 1, &value);
}

// A single string equal, in any case, to `word`.
bool is_word(const ItemValue& item, const wchar_t* word) {
    if (item.slot.type != host::kString || item.texts.size() != 1) {
        return false;
    }
    const wchar_t* text = item.texts.data[0];
    for (; *word != L'\0'; ++text, ++word) {
        if (*text == L'\0' || static_cast<wchar_t>(std::towlower(*text)) != *word) {
            return false;
        }
    }
    return *text == L'\0';
}

// The joint type: "revolute" or "prismatic" in any case, or the code 0 or 1 itself.
bool check_joint(const ItemValue& item, double& code, Fault& fault) {
    if (item.is_real(1, 1) && (item.matrix.data[0] == 0 || item.matrix.data[0] == 1)) {
        code = item.matrix.data[0] == 0 ? vandra::kRevoluteJoint : vandra::kPrismaticJoint;
        return true;
    }
    if (is_word(item, L"revolute") || is_word(item, L"prismatic")) {
        code = is_word(item, L"revolute") ? vandra::kRevoluteJoint : vandra::kPrismaticJoint;
        return true;
    }
    return kind_fault(fault, "joint (joint type)", "\"revolute\" or \"prismatic\" (or 0 or 1)");
}

bool check_com(const ItemValue& item, double* r, Fault& fault) {
    if (!check_reals(item, "r (centre of mass)", kVector3, "3 real values", fault)) {
        return false;
    }
    std::copy(item.matrix.data, item.matrix.data + 3, r);
    return true;
}

// The three values in ascending order.
void sort3(double x, double y, double z, double (&sorted)[3]) {
    if (x > y) {
        std::swap(x, y);
    }
    if (y > z) {
        std::swap(y, z);
    }
    if (x > y) {
        std::swap(x, y);
    }
    sorted[0] = x;
    sorted[1] = y;
    sorted[2] = z;
}

// The eigenvalues of a symmetric 3 x 3 matrix (column-major), ascending, by cyclic Jacobi
// rotations; exactly its diagonal when it is diagonal.
void symmetric_eigenvalues(const double (&matrix)[9], double (&values)[3]) {
    if (matrix[1] == 0 && matrix[2] == 0 && matrix[5] == 0) {
        sort3(matrix[0], matrix[4], matrix[8], values);
        return;
    }
    double a[3][3];
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            a[i][j] = matrix[i + 3 * j];
        }
    }
    constexpr int kPairs[3][2] = {{0, 1}, {0, 2}, {1, 2}};
    for (int sweep = 0; sweep < 64; ++sweep) {
        if (a[0][1] == 0 && a[0][2] == 0 && a[1][2] == 0) {
            break;
        }
        for (const auto& pair : kPairs) {
            const int p = pair[0];
            const int q = pair[1];
            const double apq = a[p][q];
            if (apq == 0) {
                continue;
            }
            const double theta = (a[q][q] - a[p][p]) / (2 * apq);
            const double t =
                std::fabs(theta) > 1e150
                    ? 0.5 / theta
                    : std::copysign(1.0, theta) / (std::fabs(theta) + std::sqrt(theta * theta + 1));
            const double c = 1 / std::sqrt(t * t + 1);
            const double s = t * c;
            a[p][p] -= t * apq;
            a[q][q] += t * apq;
            a[p][q] = a[q][p] = 0;
            const int r = 3 - p - q;
            const double arp = a[r][p];
            const double arq = a[r][q];
            a[r][p] = a[p][r] = c * arp - s * arq;
            a[r][q] = a[q][r] = s * arp + c * arq;
        }
    }
    sort3(a[0][0], a[1][1], a[2][2], values);
}

// A 3 x 3 inertia tensor (column-major), symmetric and positive semi-definite up to 1e-9 of its
// largest element.
bool check_tensor(const double* I, Fault& fault) {
    const char* subject = "I (inertia)";
    if (I[1] == 0 && I[2] == 0 && I[3] == 0 && I[5] == 0 && I[6] == 0 && I[7] == 0) {
        // Diagonal, as it mostly is: its principal moments are the diagonal's elements, the same
        // as below, to the bit.
        const double largest =
            std::max(std::max(std::fabs(I[0]), std::fabs(I[4])), std::fabs(I[8]));
        double moments[3];
        sort3((I[0] + I[0]) * 0.5, (I[4] + I[4]) * 0.5, (I[8] + I[8]) * 0.5, moments);
        return moments[0] >= -(1e-9 * largest) ||
               shown_fault(fault, Rule::kIndefinite, subject, 1, 3, moments);
    }
    double largest = 0;
    for (int k = 0; k < 9; ++k) {
        largest = std::max(largest, std::fabs(I[k]));
    }
    const double tolerance = 1e-9 * largest;
    // Element (i, j) is I[i + 3 j]; the pairs off the diagonal: (1, 2), (1, 3), (2, 3).
    const double asymmetry =
        std::max(std::max(std::fabs(I[3] - I[1]), std::fabs(I[6] - I[2])), std::fabs(I[7] - I[5]));
    if (asymmetry > tolerance) {
        return shown_fault(fault, Rule::kAsymmetric, subject, 3, 3, I);
    }
    // The symmetric part, (I + I') / 2, whose eigenvalues are the principal moments.
    const double symmetric[9] = {(I[0] + I[0]) * 0.5, (I[1] + I[3]) * 0.5, (I[2] + I[6]) * 0.5,
                                 (I[3] + I[1]) * 0.5, (I[4] + I[4]) * 0.5, (I[5] + I[7]) * 0.5,
                                 (I[6] + I[2]) * 0.5, (I[7] + I[5]) * 0.5, (I[8] + I[8]) * 0.5};
    double moments[3];
    symmetric_eigenvalues(symmetric, moments);
    return moments[0] >= -tolerance ||
           shown_fault(fault, Rule::kIndefinite, subject, 1, 3, moments);
}

// The inertia tensor from one of its forms (3 x 3, the six values [Ixx Iyy Izz Ixy Iyz Ixz]
// with Ixy = I(1, 2), the three principal values), symmetric and positive semi-definite up to
// 1e-9 of its largest element; kept as given.
bool check_inertia(const ItemValue& item, double* I, Fault& fault) {
    const char* subject = "I (inertia)";
    if (!check_reals(item, subject, kInertiaForms,
                     "a 3x3 matrix, 6 values [Ixx Iyy Izz Ixy Iyz Ixz] or 3 principal values",
                     fault)) {
        return false;
    }
    const double* v = item.matrix.data;
    if (item.matrix.size() == 3) {
        const double diagonal[9] = {v[0], 0, 0, 0, v[1], 0, 0, 0, v[2]};
        std::copy(diagonal, diagonal + 9, I);
    } else if (item.matrix.size() == 6) {
        const double tensor[9] = {v[0], v[3], v[5], v[3], v[1], v[4], v[5], v[4], v[2]};
        std::copy(tensor, tensor + 9, I);
    } else {
        std::copy(v, v + 9, I);
    }
    return check_tensor(I, fault);
}

// At least 0 at positive velocity, at most 0 at negative velocity.
bool friction_signs_right(const double* Tc) {
    return !(Tc[0] < 0 || Tc[1] > 0);
}

// Coulomb friction at positive and at negative velocity, or one value c for [c, -c].
bool check_friction(const ItemValue& item, double* Tc, Fault& fault) {
    const char* subject = "Tc (Coulomb friction)";
    if (!check_reals(item, subject, kFrictionForms,
                     "2 real values (at positive and at negative velocity) or one", fault)) {
        return false;
    }
    Tc[0] = item.matrix.data[0];
    Tc[1] = item.matrix.size() == 1 ? 0.0 - Tc[0] : item.matrix.data[1];  // 0 - 0 is +0
    return friction_signs_right(Tc) || shown_fault(fault, Rule::kFrictionSigns, subject, 1, 2, Tc);
}

// lo <= hi, lo below inf and hi above -inf (false with NaN).
bool limits_leave_room(double lower, double upper) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    return lower <= upper && lower < kInf && upper > -kInf;
}

// Joint limits [lo hi]: no NaN, lo <= hi, lo below inf and hi above -inf.
bool check_limits(const ItemValue& item, double& lower, double& upper, Fault& fault) {
    const char* subject = "qlim (joint limits)";
    if (!has_shape(item, kPair)) {
        return kind_fault(fault, subject, "2 real values [lo hi]");
    }
    const double pair[2] = {item.matrix.data[0], item.matrix.data[1]};
    if (std::isnan(pair[0]) || std::isnan(pair[1])) {
        return shown_fault(fault, Rule::kLimitsNaN, subject, 1, 2, pair);
    }
    if (!limits_leave_room(pair[0], pair[1])) {
        return shown_fault(fault, Rule::kLimitsOrder, subject, 1, 2, pair);
    }
    lower = pair[0];
    upper = pair[1];
    return true;
}

// A scalar parameter of a link: its item, its slot in the parameter vector, its subject.
struct NumberField {
    int item;
    int slot;
    const char* subject;
    bool nonnegative;
};

constexpr NumberField kGeometry[] = {
    {kLinkA, vandra::kA, "a (link length)", false},
    {kLinkAlpha, vandra::kAlpha, "alpha (link twist)", false},
    {kLinkD, vandra::kD, "d (link offset)", false},
    {kLinkTheta, vandra::kTheta, "theta (joint angle)", false},
};
constexpr NumberField kOffsetAndMass[] = {
    {kLinkOffset, vandra::kQOffset, "offset (joint offset)", false},
    {kLinkMass, vandra::kMass, "m (mass)", true},
};
constexpr NumberField kDrive[] = {
    {kLinkJm, vandra::kJm, "Jm (motor inertia)", true},
    {kLinkG, vandra::kG, "G (gear ratio)", false},
    {kLinkB, vandra::kBm, "B (viscous friction)", true},
};

constexpr NumberField kAux = {kLinkAux, vandra::kAux, "aux (unused)", false};

// The joint's variable is q plus the offset: theta of a revolute joint and d of a prismatic one
// are never read, so a value there would be lost without a word.
bool check_joint_variable(const double* params, Fault& fault) {
    if (params[vandra::kJointType] == vandra::kRevoluteJoint && params[vandra::kTheta] != 0) {
        return shown_fault(fault, Rule::kRevoluteTheta, "theta (joint angle)", 1, 1,
                           params + vandra::kTheta);
    }
    if (params[vandra::kJointType] == vandra::kPrismaticJoint && params[vandra::kD] != 0) {
        return shown_fault(fault, Rule::kPrismaticD, "d (link offset)", 1, 1, params + vandra::kD);
    }
    return true;
}

// Writes the joined names of a link's fields (item 1 after its type).
void write_names(Message& message, const host::Texts& names) {
    for (std::size_t k = 1; k < names.size(); ++k) {
        if (k > 1) {
            message.text(", ");
        }
        message.text(names.data[k]);
    }
}

// Where each item of a link stores its values in the link parameter vector (kLimits: the joint
// limits), and how many: the form vandra_link stores.
constexpr int kLimits = -1;
struct StoredItem {
    int slot;
    int count;
};
constexpr StoredItem kStored[kLinkItems + 1] = {{0, 0},  // unused
                                                {0, 0},  // the names
                                                {vandra::kA, 1},
                                                {vandra::kAlpha, 1},
                                                {vandra::kD, 1},
                                                {vandra::kTheta, 1},
                                                {vandra::kJointType, 1},
                                                {vandra::kAux, 1},
                                                {vandra::kQOffset, 1},
                                                {vandra::kMass, 1},
                                                {vandra::kCom, 3},
                                                {vandra::kInertia, 9},
                                                {vandra::kJm, 1},
                                                {vandra::kG, 1},
                                                {vandra::kBm, 1},
                                                {vandra::kTcPositive, 2},
                                                {kLimits, 2}};

}  // namespace

bool take_stored_item(int item, const host::Matrix& matrix, BuilderLink& link) {
    const StoredItem& stored = kStored[item];
    const bool vector = matrix.rows == 1 || matrix.cols == 1;
    const bool taken = matrix.whole && matrix.size() == static_cast<std::size_t>(stored.count) &&
                       (stored.count == 9 ? matrix.rows == 3 : vector);
    if (!taken) {
        return false;
    }
    if (stored.slot == kLimits) {
        link.lower = matrix.data[0];
        link.upper = matrix.data[1];
        return true;
    }
    double* p = link.params + stored.slot;
    for (int k = 0; k < stored.count; ++k) {
        p[k] = matrix.data[k];
    }
    return true;
}

bool stored_link_passes(BuilderLink& link, int count) {
    double* p = link.params;
    for (int k = 0; k <= vandra::kTcNegative; ++k) {
        if (!std::isfinite(p[k])) {
            return false;
        }
    }
    if (p[vandra::kJointType] != 0 && p[vandra::kJointType] != 1) {
        return false;
    }
    p[vandra::kJointType] =
        p[vandra::kJointType] == 0 ? vandra::kRevoluteJoint : vandra::kPrismaticJoint;  // no -0
    if (p[vandra::kMass] < 0 || p[vandra::kJm] < 0 || p[vandra::kBm] < 0) {
        return false;
    }
    if (count < kLinkLimits) {
        link.lower = -std::numeric_limits<double>::infinity();
        link.upper = std::numeric_limits<double>::infinity();
    }
    Fault unused;
    return check_tensor(p + vandra::kInertia, unused) &&
           friction_signs_right(p + vandra::kTcPositive) &&
           limits_leave_room(link.lower, link.upper) && check_joint_variable(p, unused);
}

bool is_identity_transform(const double* T) {
    for (int k = 0; k < 16; ++k) {
        if (T[k] != (k % 5 == 0 ? 1.0 : 0.0)) {
            return false;
        }
    }
    return true;
}

bool names_vlink_type(const host::Texts& names) {
    return names.size() >= 1 && same_text(names.data[0], kLinkFieldNames[0]);
}

bool names_link_fields(const host::Texts& names, int items) {
    return (items == kLinkItems || items == kFirstLinkItems) &&
           names_are(names, kLinkFieldNames, items);
}

bool names_robot_fields(const host::Texts& names, int items) {
    return (items == kRobotItems || items == kFirstRobotItems) &&
           names_are(names, kRobotFieldNames, items);
}

bool check_link(const ItemValue* items, int count, BuilderLink& link, Fault& fault) {
    double* p = link.params;
    link.lower = -std::numeric_limits<double>::infinity();
    link.upper = std::numeric_limits<double>::infinity();
    // A failed check names its item.
    const auto at = [&fault](int item) {
        fault.item = item;
        return false;
    };
    const auto number = [&](const NumberField& field) {
        return check_number(items[field.item], field.subject, field.nonnegative, p[field.slot],
                            fault) ||
               at(field.item);
    };
    for (const NumberField& field : kGeometry) {
        if (!number(field)) {
            return false;
        }
    }
    if (!check_joint(items[kLinkJoint], p[vandra::kJointType], fault)) {
        return at(kLinkJoint);
    }
    for (const NumberField& field : kOffsetAndMass) {
        if (!number(field)) {
            return false;
        }
    }
    if (!check_com(items[kLinkCom], p + vandra::kCom, fault)) {
        return at(kLinkCom);
    }
    if (!check_inertia(items[kLinkInertia], p + vandra::kInertia, fault)) {
        return at(kLinkInertia);
    }
    for (const NumberField& field : kDrive) {
        if (!number(field)) {
            return false;
        }
    }
    if (!check_friction(items[kLinkTc], p + vandra::kTcPositive, fault)) {  // and kTcNegative
        return at(kLinkTc);
    }
    if (count >= kLinkLimits && !check_limits(items[kLinkLimits], link.lower, link.upper, fault)) {
        return at(kLinkLimits);
    }
    return number(kAux) && check_joint_variable(p, fault);
}

bool check_link_count(const ItemValue& item, int links, Fault& fault) {
    // A number equal to the count; a complex one with no imaginary part is equal too.
    const bool equal = item.is_doubles() && item.matrix.size() == 1 &&
                       item.matrix.data[0] == links &&
                       (item.matrix.whole || item.imaginary == nullptr || item.imaginary[0] == 0);
    if (equal) {
        return true;
    }
    fault.number = links;
    return fault_of(fault, Rule::kLinkCount, "n (number of links)");
}

bool check_convention(const ItemValue& item, int32_t& convention, Fault& fault) {
    if (item.slot.type == host::kString) {
        return fault_of(fault, Rule::kConventionWord, "dh (convention)");
    }
    const bool code = item.is_doubles() && item.matrix.size() == 1 &&
                      (item.matrix.data[0] == 0 || item.matrix.data[0] == 1) &&
                      (item.matrix.whole || item.imaginary == nullptr || item.imaginary[0] == 0);
    if (!code) {
        return kind_fault(fault, "dh (convention)", "0 (standard) or 1 (modified)");
    }
    convention = static_cast<int32_t>(item.matrix.data[0]);
    return true;
}

bool check_gravity(const ItemValue& item, double (&gravity)[3], Fault& fault) {
    if (!check_reals(item, "gravity", kVector3, "3 real values", fault)) {
        return false;
    }
    std::copy(item.matrix.data, item.matrix.data + 3, gravity);
    return true;
}

bool check_transform(const ItemValue& item, const char* subject, double (&transform)[16],
                     Fault& fault) {
    if (!check_reals(item, subject, kTransform, "a 4x4 homogeneous transform", fault)) {
        return false;
    }
    const double* T = item.matrix.data;
    if (is_identity_transform(T)) {  // as mostly: nothing more to check
        std::copy(T, T + 16, transform);
        return true;
    }
    const double last_row[4] = {T[3], T[7], T[11], T[15]};
    if (last_row[0] != 0 || last_row[1] != 0 || last_row[2] != 0 || last_row[3] != 1) {
        return shown_fault(fault, Rule::kLastRow, subject, 1, 4, last_row);
    }
    auto R = [T](int i, int j) { return T[(i - 1) + 4 * (j - 1)]; };
    double deviation = 0;
    for (int i = 1; i <= 3; ++i) {
        for (int j = 1; j <= 3; ++j) {
            const double product = R(1, i) * R(1, j) + R(2, i) * R(2, j) + R(3, i) * R(3, j);
            deviation = std::max(deviation, std::fabs(product - (i == j ? 1.0 : 0.0)));
        }
    }
    if (deviation > 1e-9) {
        return shown_fault(fault, Rule::kNotOrthonormal, subject, 1, 1, &deviation);
    }
    const double turn = R(1, 1) * (R(2, 2) * R(3, 3) - R(2, 3) * R(3, 2)) -
                        R(1, 2) * (R(2, 1) * R(3, 3) - R(2, 3) * R(3, 1)) +
                        R(1, 3) * (R(2, 1) * R(3, 2) - R(2, 2) * R(3, 1));
    if (turn < 0) {
        return fault_of(fault, Rule::kMirror, subject);
    }
    std::copy(T, T + 16, transform);
    return true;
}

bool check_text(const ItemValue& item, const char* subject, Fault& fault) {
    return (item.slot.type == host::kString && item.texts.size() == 1) ||
           kind_fault(fault, subject, "a single string");
}

bool check_named_item(int item, int count, const char* subject, Fault& fault) {
    if (item <= count) {
        return true;
    }
    fault.number = item;
    return fault_of(fault, Rule::kNoValue, subject);
}

void write_fault(Message& message, const host::Call& call, const Fault& fault,
                 const ItemValue& value, const host::Texts& names) {
    const auto shown = [&] { message.matrix(fault.rows, fault.cols, fault.shown); };
    switch (fault.rule) {
        case Rule::kNone:
            break;
        case Rule::kFields:
            message.text("not a link made by vandra_link: its fields are ");
            write_names(message, names);
            message.text(
                "; those of vandra_link are a, alpha, d, theta, joint, aux, offset, m, r, I, "
                "Jm, G, B, Tc, qlim");
            break;
        case Rule::kKind:
            message.text(fault.subject).text(" must be ").text(fault.expected).text("; got ");
            message.kind(call, value.slot);
            break;
        case Rule::kLinkCount:
            message.text(fault.subject).text(" must be ").integer(fault.number);
            message.text(", the size of links; got ").kind(call, value.slot);
            break;
        case Rule::kFinite:
            message.text(fault.subject).text(" must be finite; got ");
            shown();
            break;
        case Rule::kNegative:
            message.text(fault.subject).text(" must be 0 or more; got ");
            shown();
            break;
        case Rule::kAsymmetric:
            message.text(fault.subject).text(" must be symmetric; got ");
            shown();
            break;
        case Rule::kIndefinite:
            message.text(fault.subject)
                .text(" must be positive semi-definite; its principal moments are ")
                .format("%.6g, %.6g, %.6g", fault.shown[0], fault.shown[1], fault.shown[2]);
            break;
        case Rule::kFrictionSigns:
            message.text(fault.subject)
                .text(
                    " must be 0 or more at positive velocity and 0 or less at negative velocity; "
                    "got ");
            shown();
            break;
        case Rule::kLimitsNaN:
            message.text(fault.subject).text(" must not be NaN; got ");
            shown();
            break;
        case Rule::kLimitsOrder:
            message.text(fault.subject)
                .text(" must be [lo hi] with lo <= hi, lo < %inf and hi > -%inf; got ");
            shown();
            break;
        case Rule::kRevoluteTheta:
            message.text(fault.subject)
                .text(
                    " is the variable of a revolute joint and must be 0; give a constant angle "
                    "as offset; got ");
            shown();
            break;
        case Rule::kPrismaticD:
            message.text(fault.subject)
                .text(
                    " is the variable of a prismatic joint and must be 0; give a constant length "
                    "as offset; got ");
            shown();
            break;
        case Rule::kConventionWord:
            message.text(fault.subject)
                .text(" must be 0 (standard) or 1 (modified), not a word; got ")
                .kind(call, value.slot)
                .text(
                    ". Changing dh does not convert the links: their numbers then describe "
                    "another arm, unless they were written for that convention "
                    "(vandra_model(name, \"modified\") gives a bundled arm in it)");
            break;
        case Rule::kLastRow:
            message.text(fault.subject).text(" must have the last row [0 0 0 1]; got ");
            shown();
            break;
        case Rule::kNotOrthonormal:
            message.text(fault.subject)
                .format(
                    " must have an orthonormal rotation T(1:3, 1:3): R'*R differs from eye(3, 3) "
                    "by %.3g, more than 1e-9",
                    fault.shown[0]);
            break;
        case Rule::kMirror:
            message.text(fault.subject)
                .text(
                    " must have a rotation T(1:3, 1:3) of determinant +1; it has -1, a mirror "
                    "image");
            break;
        case Rule::kNoValue:
            message.text(fault.subject).format(" (field %d) has no value", fault.number);
            break;
    }
}

}  // namespace vandra_gw
