// zrl_c_tr2zyz: Z-Y-Z Euler angles of a stack of transforms or rotations.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_COMMAND(zrl_tr2zyz) {
    return zrl::extract_angles({env, "zrl_c_tr2zyz", nin, in, nopt, opt, nout, out}, t2zyz, r2zyz);
}
