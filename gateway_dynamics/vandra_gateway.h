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

// The gateway entry: registers the command of the name asked for, as addinter calls it once per
// name. New dynamics commands join its table.
ZRL_GATEWAY_API int Vandra(wchar_t* name);

#endif  // VANDRA_GATEWAY_H
