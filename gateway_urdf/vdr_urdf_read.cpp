// vdr_urdf_read: a URDF file's chain as the plain values a robot description is built from
// (urdf_gateway.h).
#include <string>
#include <vector>

#include "urdf_arguments.h"
#include "urdf_gateway.h"
#include "vandra_urdf.h"

namespace {

namespace host = zrl::host;

struct Request {
    std::string file, root, tip;
    int dh = 1;
};

bool read_request(const host::Call& call, Request& request) {
    return urdf_gw::read_text(call, 1, "the URDF file", request.file) &&
           (call.count() < 2 ||
            urdf_gw::read_text(call, 2, "the root link, \"\" for the tree's root", request.root)) &&
           (call.count() < 3 ||
            urdf_gw::read_text(call, 3, "the tip link, \"\" for the tree's one leaf",
                               request.tip)) &&
           (call.count() < 4 || urdf_gw::read_convention(call, 4, request.dh));
}

// Owns what the library read.
struct Read {
    VandraUrdfRobot robot{};
    ~Read() { vandra_urdf_free(&robot); }
};

scilabVar matrix_of(const host::Call& call, int rows, int cols, const double* values) {
    double* data = nullptr;
    scilabVar result = host::create_matrix(call, rows, cols, data);
    if (result != nullptr) {
        std::copy(values, values + rows * cols, data);
    }
    return result;
}

// n x 27: row k the values of link k.
scilabVar links_of(const host::Call& call, const VandraUrdfRobot& robot) {
    const int n = robot.n_links;
    double* data = nullptr;
    scilabVar result = host::create_matrix(call, n, VANDRA_URDF_LINK_VALUES, data);
    if (result != nullptr) {
        for (int k = 0; k < n; ++k) {
            for (int i = 0; i < VANDRA_URDF_LINK_VALUES; ++i) {
                data[k + n * i] = robot.links[VANDRA_URDF_LINK_VALUES * k + i];
            }
        }
    }
    return result;
}

std::vector<std::string> names_of(const VandraUrdfRobot& robot) {
    std::vector<std::string> names = {robot.name, robot.root, robot.tip};
    for (char** list : {robot.joints, robot.bodies}) {
        names.insert(names.end(), list, list + robot.n_links);
    }
    return names;
}

// The outputs asked for, each created only when asked: out[0] always (a bare call's ans).
bool hand_over(const host::Call& call, const VandraUrdfRobot& robot) {
    const int wanted = call.nout < 1 ? 1 : call.nout;
    for (int k = 0; k < wanted; ++k) {
        switch (k) {
            case 0:
                call.out[0] = links_of(call, robot);
                break;
            case 1:
                call.out[1] = matrix_of(call, 4, 4, robot.base);
                break;
            case 2:
                call.out[2] = matrix_of(call, 4, 4, robot.tool);
                break;
            default:
                call.out[3] = urdf_gw::create_texts(call, names_of(robot));
        }
        if (call.out[k] == nullptr) {
            return false;
        }
    }
    return true;
}

int read_urdf(const host::Call& call) {
    if (!host::check_input_count(call, 1, 4) || !host::check_output_count(call, 0, 4)) {
        return host::kRefused;
    }
    Request request;
    if (!read_request(call, request)) {
        return host::kRefused;
    }
    Read read;
    char* message = nullptr;
    const int32_t status =
        vandra_urdf_read_file(request.file.c_str(), request.root.c_str(), request.tip.c_str(),
                              request.dh, &read.robot, &message);
    if (status != VANDRA_URDF_OK) {
        urdf_gw::refuse_as_library(call, status, message);
        return host::kRefused;
    }
    return hand_over(call, read.robot) ? host::kDone : host::kRefused;
}

}  // namespace

ZRL_COMMAND(vdr_urdf_read) {
    return urdf_gw::guarded({env, "vdr_urdf_read", nin, in, nopt, opt, nout, out}, read_urdf);
}
