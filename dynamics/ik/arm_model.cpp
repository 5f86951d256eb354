#include "ik/arm_model.h"

#include <cmath>

#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace vandra {
namespace ik {

namespace {

constexpr int32_t kRevolute = 0;
constexpr int32_t kPrismatic = 1;
// Doubles of the work area per link, and per square of the number of links.
constexpr std::size_t kPerJointVectors = 11;  // g .. held
constexpr std::size_t kPerLink = VANDRA_FRAME_CONSTANTS_PER_LINK + 6 + kPerJointVectors;
constexpr std::size_t kPerSquare = 2;

std::size_t count_of(int32_t n) {
    return n > 0 ? static_cast<std::size_t>(n) : 0;
}

double arm_length(const Robot& robot, const double* tool) {
    const double p[3] = {tool != nullptr ? tool[12] : 0.0, tool != nullptr ? tool[13] : 0.0,
                         tool != nullptr ? tool[14] : 0.0};
    double sum = std::sqrt((p[0] * p[0] + p[1] * p[1]) + p[2] * p[2]);
    for (int32_t k = 0; k < robot.n_links; ++k) {
        sum += std::fabs(robot.links[k].a) + std::fabs(robot.links[k].d);
    }
    return std::isfinite(sum) && sum > 0.0 ? sum : 1.0;
}

}  // namespace

std::size_t work_bytes(int32_t n) {
    const std::size_t count = count_of(n);
    return count * sizeof(Link) + (count * kPerLink + count * count * kPerSquare) * sizeof(double);
}

WorkArea work_in(void* work, int32_t n) {
    const std::size_t count = count_of(n);
    WorkArea w;
    w.links = static_cast<Link*>(work);
    double* next = reinterpret_cast<double*>(static_cast<char*>(work) + count * sizeof(Link));
    auto take = [&next](std::size_t doubles) {
        double* block = next;
        next += doubles;
        return block;
    };
    w.constants = take(VANDRA_FRAME_CONSTANTS_PER_LINK * count);
    w.J = take(6 * count);
    w.H = take(count * count);
    w.A = take(count * count);
    double** per_joint[] = {&w.g,      &w.rhs,     &w.dq, &w.z,  &w.q,   &w.q_try,
                            &w.q_best, &w.q_start, &w.lo, &w.hi, &w.held};
    for (double** block : per_joint) {
        *block = take(count);
    }
    return w;
}

ArmModel::ArmModel(const Robot& robot, const double* tool, const WorkArea& work)
    : robot_{robot.n_links, robot.gravity, robot.dh_type, work.links},
      constants_(work.constants),
      tool_(is_identity(tool) ? nullptr : tool),
      length_(arm_length(robot, tool_)) {
    for (int32_t k = 0; k < robot.n_links; ++k) {
        work.links[k] = robot.links[k];  // the frames of locked joints come along
    }
    vandra_frame_constants(&robot_, work.constants);
}

bool ArmModel::moves(int32_t k) const {
    const int32_t type = robot_.links[k].joint_type;
    return type == kRevolute || type == kPrismatic;
}

bool ArmModel::turns(int32_t k) const {
    return robot_.links[k].joint_type == kRevolute;
}

void ArmModel::place(const double* q, int32_t stride) {
    vandra_set_frames(&robot_, q, stride, constants_);
}

ArmModel::Flange ArmModel::flange() const {
    Flange out;
    vandra_tool_pose(&robot_, out.T);
    return out;
}

Frame ArmModel::tool_pose(const Flange& flange) const {
    Flange tool = flange;
    vandra_place_poses(nullptr, tool_, 1, 1, tool.T);
    return frame_of(tool.T);
}

void ArmModel::jacobian(const Flange& flange, double* J) const {
    vandra_jacobian(&robot_, J, 6, VANDRA_IN_BASE_FRAME);
    vandra_place_jacobian(nullptr, tool_, flange.T, robot_.n_links, VANDRA_IN_BASE_FRAME, J, 6);
}

}  // namespace ik
}  // namespace vandra

size_t vandra_ik_workspace_size(int32_t n_links) {
    return vandra::ik::work_bytes(n_links);
}
