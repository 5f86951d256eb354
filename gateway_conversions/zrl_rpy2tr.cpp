// zrl_c_rpy2tr: transforms from roll-pitch-yaw angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_rpy2tr(char* fname, void* pvApiCtx) {
    return zrl::build_transforms(fname, pvApiCtx, rpy2tr, zrl::UnitOption::kAccepted);
}
