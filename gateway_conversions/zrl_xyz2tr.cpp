// zrl_c_xyz2tr: pure translations from x, y, z (no unit option).
#include "zerlane.h"
#include "zrl_bodies.h"
#include "zrl_commands.h"

ZRL_GATEWAY_API int zrl_xyz2tr(char* fname, void* pvApiCtx) {
    return zrl::build_transforms(fname, pvApiCtx, xyz2tr, zrl::UnitOption::kNone);
}
