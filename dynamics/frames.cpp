// The link frames of one joint sample, as the dynamics command sets them.
#include <cmath>
#include <cstddef>

#include "link_frame.h"
#include "vandra_dynamics.h"

namespace {

constexpr int32_t kRevolute = 0;
constexpr int32_t kPrismatic = 1;

// Offsets in a link's block of frame constants.
enum Constant { kSinAlpha = 0, kCosAlpha = 1, kSinTheta = 2, kCosTheta = 3 };

}  // namespace

// Fills the table that vandra_set_frames reads by the same layout, one block per link. The entries
// go stale if a link's alpha or theta changes later, so the table must then be filled again.
void vandra_frame_constants(const Robot* robot, double* constants) {
    for (int32_t k = 0; k < robot->n_links; ++k) {
        const Link& link = robot->links[k];
        double* c = constants + static_cast<std::ptrdiff_t>(k) * VANDRA_FRAME_CONSTANTS_PER_LINK;
        c[kSinAlpha] = std::sin(link.alpha);
        c[kCosAlpha] = std::cos(link.alpha);
        // Read back only for prismatic joints; a revolute joint's angle changes with q.
        c[kSinTheta] = std::sin(link.theta);
        c[kCosTheta] = std::cos(link.theta);
    }
}

// Writes the frames into the robot's own links, so one robot holds one sample at a time. Null
// constants are allowed: the sines and cosines are then computed here.
void vandra_set_frames(Robot* robot, const double* q, int32_t stride, const double* constants) {
    const int32_t dh_type = robot->dh_type;
    for (int32_t k = 0; k < robot->n_links; ++k) {
        Link& link = robot->links[k];
        if (link.joint_type != kRevolute && link.joint_type != kPrismatic) {
            continue;  // a locked joint keeps its frame
        }
        const double* c =
            constants ? constants + static_cast<std::ptrdiff_t>(k) * VANDRA_FRAME_CONSTANTS_PER_LINK
                      : nullptr;
        const double sin_alpha = c ? c[kSinAlpha] : std::sin(link.alpha);
        const double cos_alpha = c ? c[kCosAlpha] : std::cos(link.alpha);
        // Widened before multiplying, so the index cannot overflow 32 bits. With stride 3, link k
        // = 2 reads q[6].
        const double q_k = q[static_cast<std::ptrdiff_t>(k) * stride];
        if (link.joint_type == kRevolute) {
            // The joint value plus offset replaces link.theta, which is not read here.
            const double theta = link.q_offset + q_k;
            vandra::set_link_frame(&link, std::sin(theta), std::cos(theta), sin_alpha, cos_alpha,
                                   link.d, dh_type);
        } else {
            const double sin_theta = c ? c[kSinTheta] : std::sin(link.theta);
            const double cos_theta = c ? c[kCosTheta] : std::cos(link.theta);
            // Here the sum replaces link.d, and the angle stays fixed.
            vandra::set_link_frame(&link, sin_theta, cos_theta, sin_alpha, cos_alpha,
                                   q_k + link.q_offset, dh_type);
        }
    }
}
