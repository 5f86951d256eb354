// The joint-data arguments of the dynamics commands: real matrices read in place, the split of a
// combined [Q QD QDD] argument, gravity and tip-load arguments, and the six argument forms of
// vandra built from them.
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

// A tip load (6 elements) at `position`: exactly 6 x 1 when `column_only`, else any shape.
bool read_fext(const zrl::host::Call& call, int position, bool column_only, JointData& joints);

// vandra's arguments 2 and on, in its six forms: [Q QD QDD], then gravity and Fext, or Q, QD,
// QDD, then gravity and Fext. False after reporting the first fault, in the order the forms
// check them.
bool read_vandra_joints(const zrl::host::Call& call, DecodedRobot& robot, JointData& joints);

}  // namespace vandra_gw

#endif  // VANDRA_JOINT_ARGUMENTS_H
