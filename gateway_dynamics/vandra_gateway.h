// What the two units of the Vandra gateway share: the command function that the entry registers.
#ifndef VANDRA_GATEWAY_H
#define VANDRA_GATEWAY_H

#include "scilab_host.h"

// The vandra command: joint forces and torques of a serial-link robot, sample by sample.
ZRL_GATEWAY_API int vandra(char* fname, void* pvApiCtx);

#endif  // VANDRA_GATEWAY_H
