// zrl_c_zyz2tr: transforms from Z-Y-Z Euler angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_COMMAND(zrl_zyz2tr) {
    return zrl::build_transforms({env, "zrl_c_zyz2tr", nin, in, nopt, opt, nout, out}, zyz2tr,
                                 zrl::UnitOption::kAccepted);
}
