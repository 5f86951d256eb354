// The rows of the trajectory commands (vdr_traj_*) in the command table: their argument forms,
// built from a Source, and their result sizes.
#ifndef ZRL_TEST_TRAJECTORY_ROWS_H
#define ZRL_TEST_TRAJECTORY_ROWS_H

#include <vector>

#include "command_table.h"

namespace commands {

std::vector<Row> trajectory_rows();

// Building blocks, also for the trajectory tests over the stand-in host.
// Strictly increasing times: `count` values from `start`, steps of 0.25 and more.
Value increasing_times(Source& source, int count, double start = 0);
// A plan matrix of `joints` joints: trapezoids between values of the source.
Value trapezoid_plan(Source& source, int joints);
// A 4 x 4M stack of homogeneous transforms with orthonormal rotations.
Value pose_stack(Source& source, int poses);

}  // namespace commands

#endif  // ZRL_TEST_TRAJECTORY_ROWS_H
