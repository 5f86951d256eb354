// The seven conversion commands, in the host's native-command form: the command name as the host
// passes it (used only in messages) and the host's call context. They return 0 on every path.
#ifndef ZRL_COMMANDS_H
#define ZRL_COMMANDS_H

#include "scilab_host.h"

ZRL_GATEWAY_API int zrl_zyz2tr(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_xyz2tr(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_rpy2tr(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_eul2tr(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_tr2zyz(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_tr2rpy(char* fname, void* pvApiCtx);
ZRL_GATEWAY_API int zrl_tr2eul(char* fname, void* pvApiCtx);

#endif  // ZRL_COMMANDS_H
