// zrl_c_eul2tr: transforms from X-Y-Z angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

// Takes one to four arguments, since kAccepted lets a unit text follow the angles.
ZRL_COMMAND(zrl_eul2tr) {
    return zrl::build_transforms({env, "zrl_c_eul2tr", nin, in, nopt, opt, nout, out}, eul2tr,
                                 zrl::UnitOption::kAccepted);
}
