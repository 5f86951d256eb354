#include "joint_arguments.h"

#include <cstddef>
#include <cstdint>

#include "refusal.h"

namespace vandra_gw {

namespace host = zrl::host;

namespace {

constexpr const char* kTooFewCols = "%s: too few cols in [Q QD QDD]";
constexpr const char* kGravityExpected = "%s: gravity vector expected";
constexpr const char* kFextExpected = "%s: Fext vector expected";
constexpr const char* kSameLength = "%s: Q QD QDD must be same length";
constexpr const char* kNaxisColumns = "%s: Q must have Naxis columns";
constexpr const char* kWrongCount = "%s: wrong number of arguments.";

bool has_columns(const host::Matrix& matrix, int64_t columns) {
    return matrix.cols == columns;
}

// Arguments 3 and 4 after Q, then the shape rules in their order.
bool read_separate(const host::Call& call, const host::Matrix& q, int naxis, JointData& joints) {
    host::Matrix qd;
    host::Matrix qdd;
    if (!read_argument(call, 3, qd) || !read_argument(call, 4, qdd)) {
        return false;
    }
    if (q.rows != qd.rows || qd.rows != qdd.rows) {
        return refuse(kSameLength, call.name);
    }
    if (!has_columns(q, naxis) || !has_columns(qd, naxis) || !has_columns(qdd, naxis)) {
        return refuse(kNaxisColumns, call.name);
    }
    joints.samples = q.rows;
    joints.q = q.data;
    joints.qd = qd.data;
    joints.qdd = qdd.data;
    return true;
}

// Two or three arguments: [Q QD QDD] and perhaps gravity.
bool read_combined_form(const host::Call& call, DecodedRobot& robot, JointData& joints) {
    const int naxis = robot.robot().n_links;
    host::Matrix all;
    if (!read_argument(call, 2, all)) {
        return false;
    }
    if (!has_columns(all, 3 * int64_t{naxis})) {
        return refuse(kTooFewCols, call.name);
    }
    joints = combined_blocks(all, naxis);
    return call.count() == 2 || read_gravity(call, 3, robot);
}

// Four arguments: [Q QD QDD], gravity and Fext when argument 2 has 3*Naxis columns, else Q, QD,
// QDD.
bool read_four_arguments(const host::Call& call, DecodedRobot& robot, JointData& joints) {
    const int naxis = robot.robot().n_links;
    host::Matrix first;
    if (!read_argument(call, 2, first)) {
        return false;
    }
    if (has_columns(first, 3 * int64_t{naxis})) {
        joints = combined_blocks(first, naxis);
        return read_gravity(call, 3, robot) && read_fext(call, 4, false, joints);
    }
    return read_separate(call, first, naxis, joints);
}

// Five or six arguments: Q, QD, QDD, gravity and perhaps Fext.
bool read_separate_form(const host::Call& call, DecodedRobot& robot, JointData& joints) {
    host::Matrix q;
    return read_argument(call, 2, q) && read_separate(call, q, robot.robot().n_links, joints) &&
           read_gravity(call, 5, robot) && (call.count() == 5 || read_fext(call, 6, true, joints));
}

}  // namespace

bool read_argument(const host::Call& call, int position, host::Matrix& matrix) {
    if (!host::read_matrix(call, host::argument_slot(call, position), matrix)) {
        return false;
    }
    if (!matrix.whole) {
        return refuse("%s: argument %d must be a real matrix with two dimensions", call.name,
                      position);
    }
    return true;
}

JointData combined_blocks(const host::Matrix& all, int naxis) {
    const std::size_t block = static_cast<std::size_t>(all.rows) * static_cast<std::size_t>(naxis);
    JointData joints;
    joints.samples = all.rows;
    joints.q = all.data;
    joints.qd = all.data + block;
    joints.qdd = all.data + 2 * block;
    return joints;
}

bool read_gravity(const host::Call& call, int position, DecodedRobot& robot) {
    host::Matrix gravity;
    if (!read_argument(call, position, gravity)) {
        return false;
    }
    if (gravity.size() != 3) {
        return refuse(kGravityExpected, call.name);
    }
    robot.set_gravity(gravity.data);
    return true;
}

bool read_fext(const host::Call& call, int position, bool column_only, JointData& joints) {
    host::Matrix fext;
    if (!read_argument(call, position, fext)) {
        return false;
    }
    const bool fits = column_only ? fext.rows == 6 && fext.cols == 1 : fext.size() == 6;
    if (!fits) {
        return refuse(kFextExpected, call.name);
    }
    joints.fext = fext.data;
    return true;
}

bool read_vandra_joints(const host::Call& call, DecodedRobot& robot, JointData& joints) {
    switch (call.count()) {
        case 2:
        case 3:
            return read_combined_form(call, robot, joints);
        case 4:
            return read_four_arguments(call, robot, joints);
        case 5:
        case 6:
            return read_separate_form(call, robot, joints);
        default:
            return refuse(kWrongCount, call.name);
    }
}

}  // namespace vandra_gw
