#include "joint_arguments.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "host_objects.h"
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

// A host text equal to a plain ASCII word.
bool matches(const wchar_t* text, const char* word) {
    // A text shorter than the word stops here at its own terminator, which differs from the word's
    // next character, so nothing past its end is read.
    for (; *word != '\0'; ++text, ++word) {
        if (*text != static_cast<wchar_t>(static_cast<unsigned char>(*word))) {
            return false;
        }
    }
    // The text must end too: "degrees" does not match "deg".
    return *text == L'\0';
}

// The 64-bit count lets callers pass 3 * naxis without overflowing an int.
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
    // Equal row counts let one stride, samples, serve all three blocks. This test precedes the
    // column test, so a call that breaks both rules gets the length message.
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
    // The match is exact: with 6 links 18 columns pass, while 17 and 19 are refused.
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
    // Width alone separates the two forms: with 6 links, 18 columns mean [Q QD QDD], and any other
    // width is taken as Q and judged by the rules in read_separate.
    if (has_columns(first, 3 * int64_t{naxis})) {
        // This assignment replaces the whole JointData and clears fext, so it has to come before
        // read_fext.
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
    if (host::objects::read_value(call.argument(position), matrix)) {  // the usual case, quickly
        return true;
    }
    // Slower path through the host for what the quick read declined; whole is false for a complex
    // matrix or one with more than two dimensions.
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
    // Columns lie one after another, so a block is rows * naxis doubles: 10 samples of 6 joints
    // put qd at offset 60 and qdd at 120. Multiplying as size_t keeps large stacks from
    // overflowing int.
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
    return read_argument(call, position, gravity) && take_gravity(call, gravity, robot);
}

bool take_gravity(const host::Call& call, const host::Matrix& gravity, DecodedRobot& robot) {
    // Only the element count matters, so 3 x 1 and 1 x 3 both pass.
    if (gravity.size() != 3) {
        return refuse(kGravityExpected, call.name);
    }
    // The values are copied into the robot at once, so they stay changed even if a later Fext
    // argument is refused.
    robot.set_gravity(gravity.data);
    return true;
}

bool read_fext(const host::Call& call, int position, bool column_only, JointData& joints) {
    host::Matrix fext;
    return read_argument(call, position, fext) && take_fext(call, fext, column_only, joints.fext);
}

bool take_fext(const host::Call& call, const host::Matrix& fext, bool column_only,
               const double*& load) {
    // The combined form also takes 1 x 6 or 2 x 3; the separate form insists on 6 x 1.
    const bool fits = column_only ? fext.rows == 6 && fext.cols == 1 : fext.size() == 6;
    if (!fits) {
        return refuse(kFextExpected, call.name);
    }
    // Only the pointer is kept, so the host's matrix must outlive the use of load.
    load = fext.data;
    return true;
}

bool read_named_argument(const host::Call& call, int position, const char* name,
                         host::Matrix& matrix) {
    if (host::objects::read_value(call.argument(position), matrix)) {  // the usual case, quickly
        return true;
    }
    const host::Slot slot = host::argument_slot(call, position);
    if (slot.type != host::kDoubleMatrix) {  // also without a value (a named argument)
        return refuse("%s: argument %d (%s) must be a real matrix", call.name, position, name);
    }
    host::read_matrix(call, slot, matrix);
    if (!matrix.whole) {
        return refuse("%s: argument %d (%s) must be a real matrix with two dimensions", call.name,
                      position, name);
    }
    return true;
}

int sample_rows(const host::Matrix& matrix) {
    return matrix.size() == 0 ? 0 : matrix.rows;
}

bool read_joint_rows(const host::Call& call, int position, const char* name, int naxis,
                     const host::Matrix* first, const char* first_name, host::Matrix& matrix) {
    if (!read_named_argument(call, position, name, matrix)) {
        return false;
    }
    const bool columns_fit = matrix.size() == 0 || matrix.cols == naxis;
    const bool rows_fit = first == nullptr || sample_rows(matrix) == sample_rows(*first);
    if (columns_fit && rows_fit) {
        return true;
    }
    // The usual mistake: one column per sample, as a joint vector is written in a text book.
    char hint[64] = "";
    if (matrix.rows == naxis && matrix.cols != naxis) {
        std::snprintf(hint, sizeof hint, ": one column per sample? Give %s' instead", name);
    }
    if (first == nullptr) {
        return refuse(
            "%s: argument %d (%s) must have %d columns (Naxis), one row per sample; "
            "got %d x %d%s",
            call.name, position, name, naxis, matrix.rows, matrix.cols, hint);
    }
    return refuse(
        "%s: argument %d (%s) must be %d x %d like %s (one row per sample, Naxis "
        "columns); got %d x %d%s",
        call.name, position, name, sample_rows(*first), naxis, first_name, matrix.rows, matrix.cols,
        hint);
}

int read_word(const host::Call& call, int position, const char* const* words, int count) {
    const host::Slot slot = host::argument_slot(call, position);
    // A non-text argument or an array of texts skips the search and gets the same message as an
    // unknown word.
    if (slot.type == host::kString && scilab_isScalar(call.env, slot.var) != 0) {
        wchar_t* text = nullptr;
        scilab_getString(call.env, slot.var, &text);
        for (int k = 0; k < count; ++k) {
            if (matches(text, words[k])) {
                return k;
            }
        }
    }
    char expected[128] = "";
    for (int k = 0; k < count; ++k) {
        // Appending at the current terminator with the space left bounds the list to 128 bytes;
        // longer text is cut.
        const std::size_t used = std::strlen(expected);
        std::snprintf(expected + used, sizeof expected - used, "%s\"%s\"", k > 0 ? " or " : "",
                      words[k]);
    }
    // The false from refuse is not passed on, since as an int it would be 0, the index of the
    // first word.
    refuse("%s: argument %d must be %s", call.name, position, expected);
    return -1;
}

bool read_vandra_joints(const host::Call& call, DecodedRobot& robot, JointData& joints) {
    switch (call.count()) {
        case 2:
        case 3:
            return read_combined_form(call, robot, joints);
        // Four arguments fit two forms, so the reader has to look at argument 2 before choosing.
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
