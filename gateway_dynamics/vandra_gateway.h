// The commands of the Vandra gateway, in the form addCFunction registers. Each takes the robot
// description as its first argument (robot_description.h) and returns host::kDone or
// host::kRefused.
#ifndef VANDRA_GATEWAY_H
#define VANDRA_GATEWAY_H

#include "scilab_host.h"

// vandra: joint forces and torques of a serial-link robot, sample by sample.
ZRL_COMMAND(vandra);

#endif  // VANDRA_GATEWAY_H
