// zrl_c_eul2tr: transforms from X-Y-Z angles.
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_eul2tr(char* fname, void* pvApiCtx) {
    return zrl::build_transforms(fname, pvApiCtx, eul2tr, zrl::UnitOption::kAccepted);
}
