// zrl_c_tr2rpy: roll-pitch-yaw angles of a stack of transforms or rotations.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_COMMAND(zrl_tr2rpy) {
    return zrl::extract_angles({env, "zrl_c_tr2rpy", nin, in, nopt, opt, nout, out}, t2rpy, r2rpy);
}
