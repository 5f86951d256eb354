// Gateway entry of the conversion commands: Scilab calls it once per command name to bind.
#include "scilab_host.h"
#include "zrl_commands.h"

namespace {

const wchar_t kLibraryName[] = L"Zerlane";

const zrl::CommandEntry kCommands[] = {
    {L"zrl_c_zyz2tr", zrl_zyz2tr}, {L"zrl_c_xyz2tr", zrl_xyz2tr}, {L"zrl_c_rpy2tr", zrl_rpy2tr},
    {L"zrl_c_eul2tr", zrl_eul2tr}, {L"zrl_c_tr2zyz", zrl_tr2zyz}, {L"zrl_c_tr2rpy", zrl_tr2rpy},
    {L"zrl_c_tr2eul", zrl_tr2eul},
};

}  // namespace

ZRL_GATEWAY_API int Zerlane(wchar_t* name) {
    return zrl::register_commands(name, kCommands, kLibraryName);
}
