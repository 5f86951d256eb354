// The vandra command: decodes the robot description, reads the joint data in one of six argument
// forms and evaluates the recursive Newton-Euler dynamics sample by sample into the result.
// The console printers of this library are in printers.cpp, the link frames in link_frames.cpp.
#include <cmath>
#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "scilab_host.h"
#include "vandra.h"
#include "robot_owner.h"
#include "vandra_gateway.h"

namespace {

constexpr const char* kCommand = "vandra";

// The link parameter buffer: create_link_2 reads slots 0 to 24, slot 25 is spare.
constexpr int kParameterSlots = 26;
constexpr int kJointTypeSlot = 4;
constexpr int kRevolute = 0;
constexpr int kPrismatic = 1;

// Items of the robot description that are decoded.
constexpr int kLinksItem = 5;
constexpr int kLinkCountItem = 6;
constexpr int kConventionItem = 7;
constexpr int kGravityItem = 8;

constexpr const char* kUnknownRobotType = "\tUnknown type for robot object\n";
constexpr const char* kTooFewCols = "vandra: too few cols in [Q QD QDD]";
constexpr const char* kGravityExpected = "vandra: gravity vector expected";
constexpr const char* kFextExpected = "vandra: Fext vector expected";
constexpr const char* kSameLength = "vandra: Q QD QDD must be same length";
constexpr const char* kNaxisColumns = "vandra: Q must have Naxis columns";
constexpr const char* kWrongCount = "vandra: wrong number of arguments.";
constexpr const char* kOutOfMemory = "vandra: out of memory";

// Reports a refusal as a Scilab error with code 999. Returns false, for `return refuse(...)`.
__attribute__((format(printf, 1, 2))) bool refuse(const char* format, ...) {
    char message[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(message, sizeof message, format, args);
    va_end(args);
    Scierror(999, "%s", message);
    return false;
}

bool host_failed(SciErr& err) {
    return zrl::host_failed(err, kCommand);
}

// A real matrix read in place from the host: valid during the call only.
struct HostMatrix {
    int rows = 0;
    int cols = 0;
    const double* data = nullptr;

    std::size_t size() const {
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    }
};

// Reads the matrix of doubles at `address`, reporting a host failure. The caller checks that it
// is whole: the host's read keeps only the real part or the first page and reports success.
bool read_matrix_at(void* ctx, int* address, HostMatrix& matrix) {
    double* data = nullptr;
    SciErr err = getMatrixOfDouble(ctx, address, &matrix.rows, &matrix.cols, &data);
    if (host_failed(err)) {
        return false;
    }
    matrix.data = data;
    return true;
}

// ---- Robot description -------------------------------------------------------------------------

// Reads item `item` of `list` as a real matrix. `link` names the list in messages: the link
// description counted from 1, or 0 for the robot description itself.
bool read_list_matrix(void* ctx, int* list, int item, int link, HostMatrix& matrix) {
    int* address = nullptr;
    SciErr err = getListItemAddress(ctx, list, item, &address);
    if (host_failed(err) || !read_matrix_at(ctx, address, matrix)) {
        return false;
    }
    if (!zrl::is_whole_real_matrix(ctx, address)) {
        if (link == 0) {
            return refuse("vandra: robot item %d must be a real matrix with two dimensions", item);
        }
        return refuse(
            "vandra: item %d of link description %d must be a real matrix with two "
            "dimensions",
            item, link);
    }
    return true;
}

bool get_item_count(void* ctx, int* list, int& count) {
    SciErr err = getListItemNumber(ctx, list, &count);
    return !host_failed(err);
}

// Concatenates the items 2, 3, ... of link description `link` into the parameter buffer. An item
// of r x c elements takes r*c slots, one slot when it has fewer than two; an empty item writes
// nothing, so its slot keeps what the previous link left there.
bool fill_parameters(void* ctx, int* description, int link, double (&params)[kParameterSlots]) {
    int items = 0;
    if (!get_item_count(ctx, description, items)) {
        return false;
    }
    std::size_t slot = 0;
    for (int item = 2; item <= items; ++item) {
        HostMatrix value;
        if (!read_list_matrix(ctx, description, item, link, value)) {
            return false;
        }
        const std::size_t taken = value.size() >= 2 ? value.size() : 1;
        if (taken > kParameterSlots - slot) {
            return refuse("vandra: link description %d fills more than %d parameter slots", link,
                          kParameterSlots);
        }
        for (std::size_t t = 0; t < value.size(); ++t) {
            params[slot + t] = value.data[t];
        }
        slot += taken;
    }
    return true;
}

// Only revolute and prismatic joints get a frame; any other type would leave it unset.
bool check_joint_type(const double (&params)[kParameterSlots], int link) {
    const double type = std::trunc(params[kJointTypeSlot]);
    if (type == kRevolute || type == kPrismatic) {
        return true;
    }
    return refuse(
        "vandra: link description %d has joint type %g; 0 (revolute) or 1 (prismatic) "
        "expected",
        link, params[kJointTypeSlot]);
}

// Item 5: one Link record per entry, built from a parameter buffer carried over between links.
bool decode_links(void* ctx, int* links, RobotOwner& owner) {
    int entries = 0;
    if (!get_item_count(ctx, links, entries)) {
        return false;
    }
    if (!owner.reserve_links(entries)) {
        return refuse("%s", kOutOfMemory);
    }
    double params[kParameterSlots] = {};  // what the first link leaves unwritten reads as zero
    for (int link = 1; link <= entries; ++link) {
        int* description = nullptr;
        SciErr err = getListItemAddress(ctx, links, link, &description);
        if (host_failed(err) || !fill_parameters(ctx, description, link, params) ||
            !check_joint_type(params, link)) {
            return false;
        }
        if (!owner.adopt_link(create_link_2(params))) {
            return refuse("%s", kOutOfMemory);
        }
    }
    return true;
}

// Items 6 and 7: the first element of a real matrix, truncated toward zero.
bool read_leading_value(void* ctx, int* robot, int item, const char* what, double& value) {
    HostMatrix matrix;
    if (!read_list_matrix(ctx, robot, item, 0, matrix)) {
        return false;
    }
    if (matrix.size() == 0) {
        return refuse("vandra: robot item %d (%s) is empty", item, what);
    }
    value = std::trunc(matrix.data[0]);
    return true;
}

// Item 6. Every later step walks n_links links, so it may not exceed the links built from item 5.
bool decode_link_count(void* ctx, int* robot, RobotOwner& owner) {
    double count = 0;
    if (!read_leading_value(ctx, robot, kLinkCountItem, "number of links", count)) {
        return false;
    }
    if (!(count >= 0)) {
        return refuse("vandra: robot item 6 (number of links) must be 0 or more");
    }
    if (count > owner.built_links()) {
        return refuse("vandra: robot item 6 asks for %g links but item 5 describes %d", count,
                      static_cast<int>(owner.built_links()));
    }
    owner.robot().n_links = static_cast<int32_t>(count);
    return true;
}

// Item 7. Only conventions 0 and 1 give the links a frame.
bool decode_convention(void* ctx, int* robot, RobotOwner& owner) {
    double convention = 0;
    if (!read_leading_value(ctx, robot, kConventionItem, "DH convention", convention)) {
        return false;
    }
    if (convention != 0 && convention != 1) {
        return refuse("vandra: robot item 7 (DH convention) must be 0 (standard) or 1 (modified)");
    }
    owner.robot().dh_type = static_cast<int32_t>(convention);
    return true;
}

// Item 8: the first three elements in storage order.
bool decode_gravity(void* ctx, int* robot, RobotOwner& owner) {
    HostMatrix matrix;
    if (!read_list_matrix(ctx, robot, kGravityItem, 0, matrix)) {
        return false;
    }
    if (matrix.size() < 3) {
        return refuse("vandra: robot item 8 (gravity) needs 3 elements");
    }
    return owner.set_gravity(matrix.data) || refuse("%s", kOutOfMemory);
}

// Turns argument 1, the robot description typed list, into the owner's Robot record. On failure
// the error has been reported; what was built so far stays with the owner, which releases it.
bool decode_robot(void* ctx, RobotOwner& owner) {
    int* robot = nullptr;
    SciErr err = getVarAddressFromPosition(ctx, 1, &robot);
    if (host_failed(err)) {
        return false;
    }
    int type = 0;
    getVarType(ctx, robot, &type);  // a failed query leaves 0 and meets the type message
    if (type != zrl::kHostTypedList) {
        return refuse("%s", kUnknownRobotType);
    }
    int items = 0;
    if (!get_item_count(ctx, robot, items)) {
        return false;
    }
    if (items < kGravityItem) {
        return refuse("vandra: the robot description has %d items; at least 8 expected", items);
    }
    // Item 5 is built before item 6 is checked against it; the items before 5 and after 8 are
    // not part of the model.
    int* links = nullptr;
    err = getListItemAddress(ctx, robot, kLinksItem, &links);
    return !host_failed(err) && decode_links(ctx, links, owner) &&
           decode_link_count(ctx, robot, owner) && decode_convention(ctx, robot, owner) &&
           decode_gravity(ctx, robot, owner);
}

// ---- Joint arguments ---------------------------------------------------------------------------

// Joint data read in place from the host: each of q, qd, qdd is a block of `samples` rows and
// Naxis columns, column-major, so the row stride is `samples`.
struct JointData {
    int samples = 0;
    const double* q = nullptr;
    const double* qd = nullptr;
    const double* qdd = nullptr;
    const double* fext = nullptr;  // six values, or no external load
};

bool read_argument(void* ctx, int position, HostMatrix& matrix) {
    int* address = nullptr;
    SciErr err = getVarAddressFromPosition(ctx, position, &address);
    if (host_failed(err) || !read_matrix_at(ctx, address, matrix)) {
        return false;
    }
    if (!zrl::is_whole_real_matrix(ctx, address)) {
        return refuse("vandra: argument %d must be a real matrix with two dimensions", position);
    }
    return true;
}

bool has_columns(const HostMatrix& matrix, int64_t columns) {
    return matrix.cols == columns;
}

// [Q QD QDD] side by side: three S x Naxis blocks.
JointData combined_blocks(const HostMatrix& all, int naxis) {
    const std::size_t block = static_cast<std::size_t>(all.rows) * static_cast<std::size_t>(naxis);
    JointData joints;
    joints.samples = all.rows;
    joints.q = all.data;
    joints.qd = all.data + block;
    joints.qdd = all.data + 2 * block;
    return joints;
}

// Arguments 3 and 4 after Q, then the shape rules in their order.
bool read_separate(void* ctx, const HostMatrix& q, int naxis, JointData& joints) {
    HostMatrix qd;
    HostMatrix qdd;
    if (!read_argument(ctx, 3, qd) || !read_argument(ctx, 4, qdd)) {
        return false;
    }
    if (q.rows != qd.rows || qd.rows != qdd.rows) {
        return refuse("%s", kSameLength);
    }
    if (!has_columns(q, naxis) || !has_columns(qd, naxis) || !has_columns(qdd, naxis)) {
        return refuse("%s", kNaxisColumns);
    }
    joints.samples = q.rows;
    joints.q = q.data;
    joints.qd = qd.data;
    joints.qdd = qdd.data;
    return true;
}

// A gravity argument that passes its check replaces the robot's gravity at once.
bool read_gravity(void* ctx, int position, RobotOwner& owner) {
    HostMatrix gravity;
    if (!read_argument(ctx, position, gravity)) {
        return false;
    }
    if (gravity.size() != 3) {
        return refuse("%s", kGravityExpected);
    }
    return owner.set_gravity(gravity.data) || refuse("%s", kOutOfMemory);
}

// `column_only`: exactly 6 x 1, as the six-argument form requires; otherwise any shape of 6.
bool read_fext(void* ctx, int position, bool column_only, JointData& joints) {
    HostMatrix fext;
    if (!read_argument(ctx, position, fext)) {
        return false;
    }
    const bool fits = column_only ? fext.rows == 6 && fext.cols == 1 : fext.size() == 6;
    if (!fits) {
        return refuse("%s", kFextExpected);
    }
    joints.fext = fext.data;
    return true;
}

// Two or three arguments: [Q QD QDD] and perhaps gravity.
bool read_combined_form(void* ctx, int count, RobotOwner& owner, JointData& joints) {
    const int naxis = owner.robot().n_links;
    HostMatrix all;
    if (!read_argument(ctx, 2, all)) {
        return false;
    }
    if (!has_columns(all, 3 * int64_t{naxis})) {
        return refuse("%s", kTooFewCols);
    }
    joints = combined_blocks(all, naxis);
    return count == 2 || read_gravity(ctx, 3, owner);
}

// Four arguments: [Q QD QDD], gravity and Fext when argument 2 has 3*Naxis columns, else Q, QD,
// QDD.
bool read_four_arguments(void* ctx, RobotOwner& owner, JointData& joints) {
    const int naxis = owner.robot().n_links;
    HostMatrix first;
    if (!read_argument(ctx, 2, first)) {
        return false;
    }
    if (has_columns(first, 3 * int64_t{naxis})) {
        joints = combined_blocks(first, naxis);
        return read_gravity(ctx, 3, owner) && read_fext(ctx, 4, false, joints);
    }
    return read_separate(ctx, first, naxis, joints);
}

// Five or six arguments: Q, QD, QDD, gravity and perhaps Fext.
bool read_separate_form(void* ctx, int count, RobotOwner& owner, JointData& joints) {
    HostMatrix q;
    return read_argument(ctx, 2, q) && read_separate(ctx, q, owner.robot().n_links, joints) &&
           read_gravity(ctx, 5, owner) && (count == 5 || read_fext(ctx, 6, true, joints));
}

bool read_joint_arguments(void* ctx, int count, RobotOwner& owner, JointData& joints) {
    switch (count) {
        case 2:
        case 3:
            return read_combined_form(ctx, count, owner, joints);
        case 4:
            return read_four_arguments(ctx, owner, joints);
        case 5:
        case 6:
            return read_separate_form(ctx, count, owner, joints);
        default:
            return refuse("%s", kWrongCount);
    }
}

// ---- Evaluation --------------------------------------------------------------------------------

// Creates the S x Naxis result at position count + 1 and fills it in place, row stride S.
bool evaluate(void* ctx, int count, Robot& robot, const JointData& joints) {
    const int samples = joints.samples;
    const int naxis = robot.n_links;
    double* tau = nullptr;
    SciErr err = allocMatrixOfDouble(ctx, count + 1, samples, naxis, &tau);
    if (host_failed(err)) {
        return false;
    }
    newton_euler_batch(&robot, joints.q, joints.qd, joints.qdd, joints.fext, samples, tau);
    AssignOutputVariable(ctx, 1) = count + 1;
    return true;
}

}  // namespace

ZRL_GATEWAY_API int vandra(char* /*fname*/, void* pvApiCtx) {
    if (!checkInputArgument(pvApiCtx, 2, 6)) {
        return 0;
    }
    RobotOwner owner;
    if (!decode_robot(pvApiCtx, owner)) {
        return 0;
    }
    const int count = *getNbInputArgument(pvApiCtx);
    JointData joints;
    if (read_joint_arguments(pvApiCtx, count, owner, joints)) {
        evaluate(pvApiCtx, count, owner.robot(), joints);
    }
    return 0;
}
