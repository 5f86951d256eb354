// The vandra_params command: the robot description decoded as vandra decodes it (the same checks
// and messages), returned as the column of reals that the Xcos blocks VANDRA_ID and VANDRA_FD
// take as their parameters: [n; dh; gravity; the 25 link parameters of each of the n links]
// (vandra_block_layout.h). The block builds its robot from that column with create_link_2, which
// gives back the records that vandra evaluates, every field to the bit.
#include <climits>

#include "refusal.h"
#include "robot_description.h"
#include "scilab_host.h"
#include "vandra.h"
#include "vandra_block_layout.h"
#include "vandra_gateway.h"

namespace {

namespace host = zrl::host;
using vandra_gw::DecodedRobot;

// The column of the decoded robot; null after reporting.
scilabVar parameter_column(const host::Call& call, const Robot& robot) {
    const int links = robot.n_links;
    if (links > (INT_MAX - VANDRA_PARAMS_HEADER) / VANDRA_LINK_PARAMETERS) {
        vandra_gw::refuse("%s: %d links have more parameters than one column holds", call.name,
                          links);
        return nullptr;
    }
    double* column = nullptr;
    scilabVar result =
        host::create_matrix(call, VANDRA_PARAMS_HEADER + VANDRA_LINK_PARAMETERS * links, 1, column);
    if (result == nullptr) {
        return nullptr;
    }
    vandra_gw::write_parameter_column(robot, column);
    return result;
}

}  // namespace

ZRL_COMMAND(vandra_params) {
    const host::Call call{env, "vandra_params", nin, in, nopt, opt, nout, out};
    if (!host::check_input_count(call, 1, 1)) {
        return host::kRefused;
    }
    DecodedRobot robot;
    if (!vandra_gw::decode_robot(call, robot)) {
        return host::kRefused;
    }
    scilabVar result = parameter_column(call, robot.robot());
    return result != nullptr ? host::return_only_result(call, result) : host::kRefused;
}
