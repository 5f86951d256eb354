// VandraUrdf: the gateway entry that Scilab calls once per command name to bind.
#include "scilab_host.h"
#include "urdf_gateway.h"

ZRL_GATEWAY_API int VandraUrdf(wchar_t* name) {
    constexpr zrl::CommandEntry kCommands[] = {
        {L"vdr_urdf_read", vdr_urdf_read},
        {L"vdr_urdf_write", vdr_urdf_write},
    };
    return zrl::register_commands(name, kCommands, L"VandraUrdf");
}
