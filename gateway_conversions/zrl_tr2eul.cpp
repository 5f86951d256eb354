// zrl_c_tr2eul: X-Y-Z angles of a stack of transforms or rotations.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_tr2eul(char* fname, void* pvApiCtx) {
    return zrl::extract_angles(fname, pvApiCtx, t2eul, r2eul);
}
