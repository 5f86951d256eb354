// Vandra: the gateway entry that Scilab calls once per command name to bind.
#include "scilab_host.h"
#include "vandra_gateway.h"

ZRL_GATEWAY_API int Vandra(wchar_t* name) {
    constexpr zrl::CommandEntry kCommands[] = {
        {L"vandra", vandra},
        {L"vandra_inertia", sci_vandra_inertia},
        {L"vandra_gravity", sci_vandra_gravity},
        {L"vandra_coriolis", sci_vandra_coriolis},
        {L"vandra_friction", sci_vandra_friction},
        {L"vandra_accel", sci_vandra_accel},
        {L"vandra_fkine", sci_vandra_fkine},
        {L"vandra_jacobian", sci_vandra_jacobian},
        {L"vandra_params", vandra_params},
        {L"vandra_id_derivatives", sci_vandra_id_derivatives},
        {L"vandra_fd_derivatives", sci_vandra_fd_derivatives},
        {L"vandra_regressor", sci_vandra_regressor},
        {L"vdr_dynparams", vdr_dynparams},
        {L"vandra_base_params", sci_vandra_base_params},
        {L"vdr_traj_quintic", vdr_traj_quintic},
        {L"vdr_traj_trapezoid", vdr_traj_trapezoid},
        {L"vdr_traj_via", vdr_traj_via},
        {L"vdr_traj_times", vdr_traj_times},
        {L"vdr_traj_sample", vdr_traj_sample},
        {L"vdr_traj_cartesian", vdr_traj_cartesian},
        {L"vdr_ikine", vdr_ikine},
        {L"vandra_ikine_analytic", sci_vandra_ikine_analytic},
        {L"vandra_manipulability", sci_vandra_manipulability},
    };
    return zrl::register_commands(name, kCommands, L"Vandra");
}
