// Poses and Jacobians of the arm as it stands in the world: the library's own, then placed by
// the base and tool through vandra_place_poses and vandra_place_jacobian, the one composition of
// both, which the commands use too. A transform equal to the identity is skipped as a null one,
// so that an arm without base and tool gives the library's own results to the bit.
#include <cstddef>

#include "kernels/pose_math.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

// The transform for the placing routines: null for the identity.
const double* placed(const double* T) {
    return vandra::pose::is_identity(T) ? nullptr : T;
}

// Places the Jacobian J of the frames set (from vandra_jacobian in `frame`) at the tool point.
void place_jacobian(const Robot* robot, const double* base, const double* tool, int32_t frame,
                    double* J, int32_t ld) {
    // The last link's pose is needed where the tool's offset is turned into the world.
    double flange[16];
    const bool needs_pose = tool != nullptr && frame != VANDRA_IN_TOOL_FRAME;
    if (needs_pose) {
        vandra_tool_pose(robot, flange);
    }
    vandra_place_jacobian(base, tool, needs_pose ? flange : nullptr, robot->n_links, frame, J, ld);
}

}  // namespace

void vandra_arm_tool_pose(const Robot* robot, const double* base, const double* tool, double* T) {
    vandra_tool_pose(robot, T);
    vandra_place_poses(placed(base), placed(tool), 1, 1, T);
}

void vandra_arm_link_poses(const Robot* robot, const double* base, const double* tool, double* T) {
    vandra_link_poses(robot, T);
    vandra_place_poses(placed(base), placed(tool), robot->n_links, 1, T);
}

void vandra_arm_jacobian(const Robot* robot, const double* base, const double* tool, double* J,
                         int32_t ld, int32_t frame) {
    vandra_jacobian(robot, J, ld, frame);
    place_jacobian(robot, placed(base), placed(tool), frame, J, ld);
}

void vandra_arm_tool_pose_batch(Robot* robot, const double* base, const double* tool,
                                const double* q, int32_t samples, double* T) {
    vandra_tool_pose_batch(robot, q, samples, T);
    vandra_place_poses(placed(base), placed(tool), 1, samples, T);
}

void vandra_arm_link_poses_batch(Robot* robot, const double* base, const double* tool,
                                 const double* q, int32_t samples, double* T) {
    vandra_link_poses_batch(robot, q, samples, T);
    vandra_place_poses(placed(base), placed(tool), robot->n_links, samples, T);
}

void vandra_arm_jacobian_batch(Robot* robot, const double* base, const double* tool,
                               const double* q, int32_t samples, int32_t frame, double* J) {
    vandra_jacobian_batch(robot, q, samples, frame, J);
    base = placed(base);
    tool = placed(tool);
    const int32_t n = robot->n_links;
    // In the tool frame the base does not matter.
    if (n <= 0 || (tool == nullptr && (base == nullptr || frame == VANDRA_IN_TOOL_FRAME))) {
        return;
    }
    const std::size_t per_sample = static_cast<std::size_t>(6) * static_cast<std::size_t>(n);
    // The tool point's offset turns with each sample's last frame: the frames again, with the
    // links' frame constants computed once for the batch (robots up to kTableLinks links).
    const bool needs_frames = tool != nullptr && frame != VANDRA_IN_TOOL_FRAME;
    constexpr int32_t kTableLinks = 16;
    double table[VANDRA_FRAME_CONSTANTS_PER_LINK * kTableLinks];
    const double* constants = nullptr;
    if (needs_frames && n <= kTableLinks) {
        vandra_frame_constants(robot, table);
        constants = table;
    }
    for (int32_t j = 0; j < samples; ++j) {
        if (needs_frames) {
            vandra_set_frames(robot, q + j, samples, constants);
        }
        place_jacobian(robot, base, tool, frame, J + per_sample * static_cast<std::size_t>(j), 6);
    }
}
