// The properties the library fuzz target checks, one routine per family of library functions.
// Each reads what it needs from the input, calls the library and checks what must hold for every
// input: no fault (the sanitizers watch every access), results of the stated size written where
// they belong and nowhere else, and cheap mathematical identities.
#ifndef ZRL_FUZZ_LIBRARY_PROPERTIES_H
#define ZRL_FUZZ_LIBRARY_PROPERTIES_H

#include "fuzz_input.h"

namespace zrl_fuzz {

// libZerlane
void check_constructor(FuzzInput& in);
void check_extraction(FuzzInput& in);
void check_block(FuzzInput& in);

// libVandra
void check_vector_operations(FuzzInput& in);
void check_link_frame(FuzzInput& in);
void check_records(FuzzInput& in);
void check_newton_euler(FuzzInput& in);
void check_link_frames(FuzzInput& in);
void check_joint_space(FuzzInput& in);
void check_forward_dynamics(FuzzInput& in);
void check_kinematics(FuzzInput& in);
void check_batches(FuzzInput& in);
// The derivatives of the dynamics, the regressor, the parameters and the base parameters.
void check_derivatives(FuzzInput& in);
// The computational functions of the dynamics blocks VANDRA_ID and VANDRA_FD.
void check_dynamics_block(FuzzInput& in);
void check_printers(FuzzInput& in);
// The arm routines of vandra_ik.h: poses with base and tool, inverse kinematics, manipulability.
void check_arm_poses(FuzzInput& in);
void check_numerical_ik(FuzzInput& in);
void check_analytic_ik(FuzzInput& in);
void check_manipulability(FuzzInput& in);
// The trajectory routines: planners, sampling, plan checks, Cartesian motions.
void check_trajectory(FuzzInput& in);

}  // namespace zrl_fuzz

#endif  // ZRL_FUZZ_LIBRARY_PROPERTIES_H
