// zrl_c_tr2eul: X-Y-Z angles of a stack of transforms or rotations.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_COMMAND(zrl_tr2eul) {
    return zrl::extract_angles({env, "zrl_c_tr2eul", nin, in, nopt, opt, nout, out}, t2eul, r2eul);
}
