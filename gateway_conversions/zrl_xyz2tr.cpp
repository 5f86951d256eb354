// zrl_c_xyz2tr: pure translations from x, y, z (no unit option).
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_COMMAND(zrl_xyz2tr) {
    return zrl::build_transforms({env, "zrl_c_xyz2tr", nin, in, nopt, opt, nout, out}, xyz2tr,
                                 zrl::UnitOption::kNone);
}
