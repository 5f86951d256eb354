// The vandra command: decodes the robot description, reads the joint data in one of six argument
// forms and evaluates the recursive Newton-Euler dynamics of all samples into the result.
// The decoding is in robot_description.cpp, the argument forms in joint_arguments.cpp, the
// console printers of this library in printers.cpp, its own rot_mat in rot_mat.cpp.
#include <climits>

#include "joint_arguments.h"
#include "refusal.h"
#include "robot_description.h"
#include "scilab_host.h"
#include "vandra.h"
#include "vandra_gateway.h"

namespace {

namespace host = zrl::host;
using vandra_gw::DecodedRobot;
using vandra_gw::JointData;

// The host counts a matrix's elements in a 32-bit int, so S x Naxis must fit in one.
bool fits_host_count(const host::Call& call, int samples, int naxis) {
    if (naxis == 0 || samples <= INT_MAX / naxis) {
        return true;
    }
    return vandra_gw::refuse("%s: at most %d samples expected for %d links", call.name,
                             INT_MAX / naxis, naxis);
}

// Creates the S x Naxis result and fills it in place, row stride S. Null after reporting.
scilabVar evaluate(const host::Call& call, Robot& robot, const JointData& joints) {
    const int samples = joints.samples;
    const int naxis = robot.n_links;
    if (!fits_host_count(call, samples, naxis)) {
        return nullptr;
    }
    double* tau = nullptr;
    scilabVar result = host::create_matrix(call, samples, naxis, tau);
    if (result == nullptr) {
        return nullptr;
    }
    newton_euler_batch(&robot, joints.q, joints.qd, joints.qdd, joints.fext, samples, tau);
    return result;
}

}  // namespace

ZRL_COMMAND(vandra) {
    const host::Call call{env, "vandra", nin, in, nopt, opt, nout, out};
    if (!host::check_input_count(call, 2, 6)) {
        return host::kRefused;
    }
    DecodedRobot robot;
    JointData joints;
    if (!vandra_gw::decode_robot(call, robot) ||
        !vandra_gw::read_vandra_joints(call, robot, joints)) {
        return host::kRefused;
    }
    scilabVar result = evaluate(call, robot.robot(), joints);
    return result != nullptr ? host::return_only_result(call, result) : host::kRefused;
}
