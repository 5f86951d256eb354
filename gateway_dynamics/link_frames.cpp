// Link frames for vandra, and this library's own rot_mat. Kept apart from the command's unit:
// the inline frame routine lives in a namespace that bears the command's name.
#include "link_frames.h"

#include <cmath>
#include <cstddef>

#include "link_frame.h"

namespace vandra_gw {

namespace {
constexpr int32_t kRevolute = 0;
}

bool LinkFrames::prepare(const Robot& robot) {
    const std::size_t count = robot.n_links > 0 ? static_cast<std::size_t>(robot.n_links) : 0;
    if (!fixed_.allocate(count)) {
        return false;
    }
    for (std::size_t k = 0; k < count; ++k) {
        const Link& link = robot.links[k];
        FixedTrig& fixed = fixed_[k];
        fixed.sin_alpha = std::sin(link.alpha);
        fixed.cos_alpha = std::cos(link.alpha);
        // A revolute link's angle changes with every sample; set() never reads these then.
        const bool fixed_angle = link.joint_type != kRevolute;
        fixed.sin_theta = fixed_angle ? std::sin(link.theta) : 0.0;
        fixed.cos_theta = fixed_angle ? std::cos(link.theta) : 1.0;
    }
    return true;
}

void LinkFrames::set(Robot& robot, const double* q_row, int stride) const {
    for (int32_t k = 0; k < robot.n_links; ++k) {
        Link& link = robot.links[k];
        const FixedTrig& fixed = fixed_[k];
        const double q = q_row[static_cast<std::ptrdiff_t>(k) * stride];
        if (link.joint_type == kRevolute) {
            const double theta = link.q_offset + q;
            vandra::set_link_frame(&link, std::sin(theta), std::cos(theta), fixed.sin_alpha,
                                   fixed.cos_alpha, link.d, robot.dh_type);
        } else {  // prismatic
            vandra::set_link_frame(&link, fixed.sin_theta, fixed.cos_theta, fixed.sin_alpha,
                                   fixed.cos_alpha, q + link.q_offset, robot.dh_type);
        }
    }
}

}  // namespace vandra_gw

// The link frame routine, exported by this library too.
extern "C" __attribute__((visibility("default"))) void rot_mat(Link* link, double theta, double d,
                                                               int32_t dh_type) {
    vandra::set_link_frame(link, theta, d, dh_type);
}
