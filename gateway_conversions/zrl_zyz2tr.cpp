// zrl_c_zyz2tr: transforms from Z-Y-Z Euler angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_zyz2tr(char* fname, void* pvApiCtx) {
    return zrl::build_transforms(fname, pvApiCtx, zyz2tr, zrl::UnitOption::kAccepted);
}
