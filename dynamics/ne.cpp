// Recursive Newton-Euler inverse dynamics of one sample: the sweeps of kernels/newton_euler.h on
// doubles, with the frames and state in the robot's own link records.
#include "kernels/newton_euler.h"
#include "vandra.h"

void newton_euler(Robot* robot, double* tau, const double* qd, const double* qdd,
                  const double* fext, int32_t stride) {
    vandra::newton_euler_sweeps<true, double>(*robot, robot->links, tau, qd, qdd, fext, stride);
}
