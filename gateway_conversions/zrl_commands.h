// The seven conversion commands, in the form addCFunction registers: they name themselves in
// their messages, as the host named them, and return host::kDone or host::kRefused.
#ifndef ZRL_COMMANDS_H
#define ZRL_COMMANDS_H

#include "scilab_host.h"

ZRL_COMMAND(zrl_zyz2tr);
ZRL_COMMAND(zrl_xyz2tr);
ZRL_COMMAND(zrl_rpy2tr);
ZRL_COMMAND(zrl_eul2tr);
ZRL_COMMAND(zrl_tr2zyz);
ZRL_COMMAND(zrl_tr2rpy);
ZRL_COMMAND(zrl_tr2eul);

// The gateway entry: registers the command of the host-visible name asked for (zrl_c_zyz2tr,
// ...), as addinter calls it once per name.
ZRL_GATEWAY_API int Zerlane(wchar_t* name);

#endif  // ZRL_COMMANDS_H
