// zrl_c_tr2rpy: roll-pitch-yaw angles of a stack of transforms or rotations.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_tr2rpy(char* fname, void* pvApiCtx) {
    return zrl::extract_angles(fname, pvApiCtx, t2rpy, r2rpy);
}
