// Vandra: the gateway entry that Scilab calls once per command name to bind.
#include "scilab_host.h"
#include "vandra_gateway.h"

ZRL_GATEWAY_API int Vandra(wchar_t* name) {
    constexpr zrl::CommandEntry kCommands[] = {{L"vandra", vandra},
                                               {L"vandra_params", vandra_params}};
    return zrl::register_commands(name, kCommands, L"Vandra");
}
