// The commands of the Vandra gateway, in the form addCFunction registers. Each takes the robot
// description as its first argument (robot_description.h) and returns host::kDone or
// host::kRefused.
#ifndef VANDRA_GATEWAY_H
#define VANDRA_GATEWAY_H

#include "scilab_host.h"

// vandra: joint forces and torques of a serial-link robot, sample by sample.
ZRL_COMMAND(vandra);
// vandra_params: the robot description as the parameter column of the Xcos dynamics blocks.
ZRL_COMMAND(vandra_params);

// The terms of the equation of motion, the forward dynamics and the forward kinematics, sample by
// sample (sci_vandra_terms.cpp): mass matrices, gravity torques, velocity products, friction,
// joint accelerations, link poses and Jacobians. Registered as vandra_inertia ... vandra_jacobian;
// the prefix keeps their entry points apart from libVandra's functions (vandra_jacobian).
ZRL_COMMAND(sci_vandra_inertia);
ZRL_COMMAND(sci_vandra_gravity);
ZRL_COMMAND(sci_vandra_coriolis);
ZRL_COMMAND(sci_vandra_friction);
ZRL_COMMAND(sci_vandra_accel);
ZRL_COMMAND(sci_vandra_fkine);
ZRL_COMMAND(sci_vandra_jacobian);
// The derivatives of the dynamics and the regressor, by the same body (sci_vandra_terms.cpp):
// vandra_id_derivatives, vandra_fd_derivatives, vandra_regressor.
ZRL_COMMAND(sci_vandra_id_derivatives);
ZRL_COMMAND(sci_vandra_fd_derivatives);
ZRL_COMMAND(sci_vandra_regressor);
// The parameter vector of a robot and the link values of one written back (vdr_dynparams, which
// the Scilab function vandra_dynparams calls), and the base parameters (vandra_base_params):
// sci_vandra_identification.cpp.
ZRL_COMMAND(vdr_dynparams);
ZRL_COMMAND(sci_vandra_base_params);
// The inverse kinematics and the manipulability (sci_vandra_ik.cpp): vdr_ikine, the numerical
// solver that the Scilab function vandra_ikine calls, vandra_ikine_analytic (the closed form of
// six-axis arms with a spherical wrist) and vandra_manipulability.
ZRL_COMMAND(vdr_ikine);
ZRL_COMMAND(sci_vandra_ikine_analytic);
ZRL_COMMAND(sci_vandra_manipulability);

// The trajectory commands, called by the Scilab functions vandra_traj_* (sci_vandra_traj.cpp):
// motion plans (quintic, trapezoid, via points), sample times, the plans' samples and Cartesian
// straight-line motions.
ZRL_COMMAND(vdr_traj_quintic);
ZRL_COMMAND(vdr_traj_trapezoid);
ZRL_COMMAND(vdr_traj_via);
ZRL_COMMAND(vdr_traj_times);
ZRL_COMMAND(vdr_traj_sample);
ZRL_COMMAND(vdr_traj_cartesian);

// The gateway entry: registers the command of the name asked for, as addinter calls it once per
// name. New dynamics commands join its table.
ZRL_GATEWAY_API int Vandra(wchar_t* name);

#endif  // VANDRA_GATEWAY_H
