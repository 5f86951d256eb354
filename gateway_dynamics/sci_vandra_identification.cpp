// The commands of identification: vdr_dynparams, the robot's parameter vector (robot) or the link
// values that a parameter vector written into the robot gives (robot, p), for the Scilab function
// vandra_dynparams, which writes them into the robot's links; and vandra_base_params, the base
// parameters of the robot's regressor. The robot description is decoded as vandra decodes it, with
// the same checks and messages.
#include <cstddef>
#include <cstdint>

#include "command_memory.h"
#include "joint_arguments.h"
#include "refusal.h"
#include "robot_description.h"
#include "scilab_host.h"
#include "vandra.h"
#include "vandra_derivatives.h"
#include "vandra_gateway.h"

namespace {

namespace host = zrl::host;
using vandra_gw::DecodedRobot;

constexpr int kP = VANDRA_PARAMETERS_PER_LINK;

// The values of a link that its parameters set, per column of vdr_dynparams' result: m, r (3),
// I (9, column by column), Jm, B, Tc (2).
constexpr int kLinkValues = 17;

// The most links taken: their parameter vector fits a Scilab matrix; the base parameters' B
// (P x rank) is checked again when it is made.
constexpr int32_t kMostLinks = 4096;

bool links_fit(const host::Call& call, int32_t links) {
    if (links > kMostLinks) {
        return vandra_gw::refuse("%s: at most %d links expected, not %d", call.name,
                                 static_cast<int>(kMostLinks), static_cast<int>(links));
    }
    return true;
}

// The parameter column, 14 per link.
scilabVar parameter_vector(const host::Call& call, const Robot& robot) {
    double* p = nullptr;
    scilabVar result = host::create_matrix(call, kP * robot.n_links, 1, p);
    if (result != nullptr) {
        vandra_parameters(&robot, p);
    }
    return result;
}

// Link values in the order of a vlink's fields.
void write_link_values(const Link& link, double* column) {
    const double values[kLinkValues] = {link.m,     link.r->x, link.r->y, link.r->z, link.I[0],
                                        link.I[1],  link.I[2], link.I[3], link.I[4], link.I[5],
                                        link.I[6],  link.I[7], link.I[8], link.Jm,   link.Bm,
                                        link.Tc[0], link.Tc[1]};
    for (int k = 0; k < kLinkValues; ++k) {
        column[k] = values[k];
    }
}

// The robot's links with the parameters p written into them, a column of 17 values per link.
scilabVar written_links(const host::Call& call, Robot& robot) {
    const int32_t n = robot.n_links;
    host::Matrix p;
    if (!vandra_gw::read_named_argument(call, 2, "p", p)) {
        return nullptr;
    }
    if (p.size() != static_cast<std::size_t>(kP) * static_cast<std::size_t>(n) ||
        (p.rows != 1 && p.cols != 1 && n > 0)) {
        vandra_gw::refuse("%s: p must be a vector of %d values (%d per link), not %d x %d",
                          call.name, kP * n, kP, p.rows, p.cols);
        return nullptr;
    }
    const int32_t link = vandra_set_parameters(&robot, p.data);
    if (link != 0) {
        vandra_gw::refuse("%s: link %d has no mass but a first moment (m r) other than 0",
                          call.name, static_cast<int>(link));
        return nullptr;
    }
    double* values = nullptr;
    scilabVar result = host::create_matrix(call, kLinkValues, n, values);
    for (int32_t k = 0; result != nullptr && k < n; ++k) {
        write_link_values(robot.links[k], values + static_cast<std::ptrdiff_t>(kLinkValues) * k);
    }
    return result;
}

// The base parameters: the rank r, the chosen columns and the P x P block whose first r columns
// are B, in command memory.
struct BaseParameters {
    int32_t rank = 0;
    zrl::CommandArray<int32_t> columns;
    zrl::CommandArray<double> B;
};

bool find_base_parameters(const host::Call& call, Robot& robot, BaseParameters& base) {
    const std::size_t P = static_cast<std::size_t>(kP) * static_cast<std::size_t>(robot.n_links);
    zrl::CommandArray<double> work;
    const std::size_t work_doubles =
        (vandra_base_parameters_workspace_size(robot.n_links) + sizeof(double) - 1) /
        sizeof(double);
    if (!work.allocate(work_doubles) || !base.columns.allocate(P) || !base.B.allocate(P * P)) {
        return vandra_gw::refuse("%s: out of memory", call.name);
    }
    base.rank = vandra_base_parameters(&robot, base.columns.get(), base.B.get(), work.get());
    return true;
}

// idx, 1 x r counted from 1, and (when asked for) B, P x r; false after reporting.
bool base_results(const host::Call& call, const BaseParameters& base, int32_t n) {
    const int r = base.rank;
    const int P = kP * n;
    double* idx = nullptr;
    scilabVar first = host::create_matrix(call, 1, r, idx);
    if (first == nullptr) {
        return false;
    }
    call.out[0] = first;
    for (int t = 0; t < r; ++t) {
        idx[t] = base.columns[static_cast<std::size_t>(t)] + 1;
    }
    if (call.nout < 2) {
        return true;
    }
    if (int64_t{P} * r > host::kMostMatrixElements) {
        return vandra_gw::refuse("%s: out of memory", call.name);
    }
    double* B = nullptr;
    scilabVar second = host::create_matrix(call, P, r, B);
    if (second == nullptr) {
        return false;
    }
    call.out[1] = second;
    const std::size_t count = static_cast<std::size_t>(P) * static_cast<std::size_t>(r);
    for (std::size_t k = 0; k < count; ++k) {
        B[k] = base.B[k];
    }
    return true;
}

}  // namespace

ZRL_COMMAND(vdr_dynparams) {
    const host::Call call{env, "vdr_dynparams", nin, in, nopt, opt, nout, out};
    if (!host::check_input_count(call, 1, 2)) {
        return host::kRefused;
    }
    DecodedRobot robot;
    if (!vandra_gw::decode_robot(call, robot) || !links_fit(call, robot.robot().n_links)) {
        return host::kRefused;
    }
    scilabVar result = call.count() == 1 ? parameter_vector(call, robot.robot())
                                         : written_links(call, robot.robot());
    return result != nullptr ? host::return_only_result(call, result) : host::kRefused;
}

ZRL_COMMAND(sci_vandra_base_params) {
    const host::Call call{env, "vandra_base_params", nin, in, nopt, opt, nout, out};
    if (!host::check_input_count(call, 1, 1)) {
        return host::kRefused;
    }
    DecodedRobot robot;
    if (!vandra_gw::decode_robot(call, robot) || !links_fit(call, robot.robot().n_links) ||
        !host::check_output_count(call, 0, 2)) {
        return host::kRefused;
    }
    BaseParameters base;
    if (!find_base_parameters(call, robot.robot(), base) ||
        !base_results(call, base, robot.robot().n_links)) {
        return host::kRefused;
    }
    return host::kDone;
}
