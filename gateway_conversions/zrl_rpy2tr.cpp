// zrl_c_rpy2tr: transforms from roll-pitch-yaw angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

// Hands rpy2tr to the shared body, which calls it once per sample, in radians.
ZRL_COMMAND(zrl_rpy2tr) {
    return zrl::build_transforms({env, "zrl_c_rpy2tr", nin, in, nopt, opt, nout, out}, rpy2tr,
                                 zrl::UnitOption::kAccepted);
}
