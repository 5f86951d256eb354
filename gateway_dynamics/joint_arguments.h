// The joint-data arguments of the dynamics commands: real matrices read in place, the split of a
// combined [Q QD QDD] argument, gravity and tip-load arguments, and the six argument forms of
// vandra built from them; the named S x Naxis matrices and the words of the other commands.
#ifndef VANDRA_JOINT_ARGUMENTS_H
#define VANDRA_JOINT_ARGUMENTS_H

#include "robot_description.h"
#include "scilab_host.h"

namespace vandra_gw {

// Joint data read in place from the host: each of q, qd, qdd is a block of `samples` rows and
// Naxis columns, column-major, so the row stride is `samples`.
struct JointData {
    int samples = 0;
    const double* q = nullptr;
    const double* qd = nullptr;
    const double* qdd = nullptr;
    const double* fext = nullptr;  // six values, or no external load
};

// Argument `position` as a real matrix with two dimensions; false after reporting.
bool read_argument(const zrl::host::Call& call, int position, zrl::host::Matrix& matrix);

// The first three S x Naxis blocks of a matrix of samples side by side, [Q QD QDD].
JointData combined_blocks(const zrl::host::Matrix& all, int naxis);

// A gravity argument (3 elements) at `position`, which replaces the robot's own at once.
bool read_gravity(const zrl::host::Call& call, int position, DecodedRobot& robot);
// The same rule for a matrix already read.
bool take_gravity(const zrl::host::Call& call, const zrl::host::Matrix& gravity,
                  DecodedRobot& robot);

// A tip load (6 elements) at `position`: exactly 6 x 1 when `column_only`, else any shape.
bool read_fext(const zrl::host::Call& call, int position, bool column_only, JointData& joints);
// The same rule for a matrix already read.
bool take_fext(const zrl::host::Call& call, const zrl::host::Matrix& fext, bool column_only,
               const double*& load);

// Argument `position` as a real matrix with two dimensions, for the commands that name their
// arguments in their messages: "<command>: argument <k> (<name>) must be a real matrix [with two
// dimensions]". False after reporting.
bool read_named_argument(const zrl::host::Call& call, int position, const char* name,
                         zrl::host::Matrix& matrix);

// An S x Naxis matrix of joint data named `name` at `position`, after the first one (`first`,
// named `first_name`, which fixed S) or as the first one (first null). An empty matrix stands for
// no samples, whatever its columns. False after reporting the expected and the given size, with
// a hint when the matrix holds one column per sample.
bool read_joint_rows(const zrl::host::Call& call, int position, const char* name, int naxis,
                     const zrl::host::Matrix* first, const char* first_name,
                     zrl::host::Matrix& matrix);

// The rows of a joint matrix: none when it has no elements (the host keeps every empty matrix as
// 0 x 0).
int sample_rows(const zrl::host::Matrix& matrix);

// A text argument at `position` that must be one of `count` words: their index, or -1 after
// reporting "<command>: argument <k> must be "<word 1>" or "<word 2>"".
int read_word(const zrl::host::Call& call, int position, const char* const* words, int count);

// vandra's arguments 2 and on, in its six forms: [Q QD QDD], then gravity and Fext, or Q, QD,
// QDD, then gravity and Fext. False after reporting the first fault, in the order the forms
// check them.
bool read_vandra_joints(const zrl::host::Call& call, DecodedRobot& robot, JointData& joints);

}  // namespace vandra_gw

#endif  // VANDRA_JOINT_ARGUMENTS_H
