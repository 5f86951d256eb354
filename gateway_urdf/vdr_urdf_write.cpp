// vdr_urdf_write: the URDF document of a robot given as the plain values vdr_urdf_read gives
// (urdf_gateway.h).
#include <string>
#include <vector>

#include "urdf_arguments.h"
#include "urdf_gateway.h"
#include "vandra_urdf.h"

namespace {

namespace host = zrl::host;

struct Robot {
    std::vector<double> links;  // VANDRA_URDF_LINK_VALUES per link
    int n = 0;
    int dh = 1;
    const double* base = nullptr;
    const double* tool = nullptr;
    std::string name = "robot";
};

bool read_transform(const host::Call& call, int position, const char* expected,
                    const double*& values) {
    host::Matrix matrix;
    if (!urdf_gw::read_real(call, position, expected, matrix)) {
        return false;
    }
    if (matrix.rows != 4 || matrix.cols != 4) {
        return urdf_gw::refuse(call,
                               "argument " + std::to_string(position) + " must be " + expected);
    }
    values = matrix.data;
    return true;
}

bool read_robot(const host::Call& call, Robot& robot) {
    const char* kLinks = "a real matrix of 27 columns, one row per link";
    host::Matrix links;
    if (!urdf_gw::read_real(call, 1, kLinks, links)) {
        return false;
    }
    if (links.cols != VANDRA_URDF_LINK_VALUES || links.rows < 1) {
        return urdf_gw::refuse(call, std::string("argument 1 must be ") + kLinks);
    }
    robot.n = links.rows;
    robot.links.resize(links.size());
    for (int k = 0; k < robot.n; ++k) {
        for (int i = 0; i < VANDRA_URDF_LINK_VALUES; ++i) {
            robot.links[VANDRA_URDF_LINK_VALUES * k + i] = links.data[k + robot.n * i];
        }
    }
    return urdf_gw::read_convention(call, 2, robot.dh) &&
           read_transform(call, 3, "a real 4 x 4 matrix (the base)", robot.base) &&
           read_transform(call, 4, "a real 4 x 4 matrix (the tool)", robot.tool) &&
           (call.count() < 5 || urdf_gw::read_text(call, 5, "the robot's name", robot.name));
}

int write_urdf(const host::Call& call) {
    if (!host::check_input_count(call, 4, 5)) {
        return host::kRefused;
    }
    Robot robot;
    if (!read_robot(call, robot)) {
        return host::kRefused;
    }
    VandraUrdfRobot record{};
    record.n_links = robot.n;
    record.dh_type = robot.dh;
    record.links = robot.links.data();
    std::copy(robot.base, robot.base + 16, record.base);
    std::copy(robot.tool, robot.tool + 16, record.tool);
    record.name = &robot.name[0];
    char* text = nullptr;
    char* message = nullptr;
    const int32_t status = vandra_urdf_write(&record, &text, &message);
    if (status != VANDRA_URDF_OK) {
        urdf_gw::refuse_as_library(call, status, message);
        return host::kRefused;
    }
    const urdf_gw::LibraryText document(text);
    scilabVar result = urdf_gw::create_text(call, document.get());
    return result != nullptr ? host::return_only_result(call, result) : host::kRefused;
}

}  // namespace

ZRL_COMMAND(vdr_urdf_write) {
    return urdf_gw::guarded({env, "vdr_urdf_write", nin, in, nopt, opt, nout, out}, write_urdf);
}
