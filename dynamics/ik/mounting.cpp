// Poses and Jacobians of the arm as it stands in the world: the base before the first link, the
// tool after the last. Identity transforms are skipped, so that an arm without them gives the
// library's own results to the bit.
#include <cstddef>

#include "ik/pose_math.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

using vandra::ik::compose;
using vandra::ik::Frame;
using vandra::ik::frame_of;
using vandra::ik::is_identity;
using vandra::ik::store;

// T = base T tool, in place; either may be skipped.
void mount(double* T, const double* base, const double* tool) {
    const bool with_base = !is_identity(base);
    const bool with_tool = !is_identity(tool);
    if (!with_base && !with_tool) {
        return;
    }
    Frame F = frame_of(T);
    if (with_tool) {
        F = compose(F, frame_of(tool));
    }
    if (with_base) {
        F = compose(frame_of(base), F);
    }
    store(F, T);
}

// The base-frame Jacobian of the last link's origin, columns at J + k ld, moved to the tool point
// r (from that origin, in base coordinates): v += w x r.
void move_to_tool_point(double* J, int32_t ld, int32_t n, const double* r) {
    for (int32_t k = 0; k < n; ++k) {
        double* c = J + static_cast<std::ptrdiff_t>(k) * ld;
        const double w[3] = {c[3], c[4], c[5]};
        c[0] += w[1] * r[2] - w[2] * r[1];
        c[1] += w[2] * r[0] - w[0] * r[2];
        c[2] += w[0] * r[1] - w[1] * r[0];
    }
}

// Both halves of every column turned by R (into_frame false) or by R' (true).
void turn_columns(double* J, int32_t ld, int32_t n, const double* R, bool into_frame) {
    for (int32_t k = 0; k < n; ++k) {
        double* c = J + static_cast<std::ptrdiff_t>(k) * ld;
        for (int half = 0; half < 6; half += 3) {
            const double v[3] = {c[half], c[half + 1], c[half + 2]};
            if (into_frame) {
                vandra::ik::rotate_back(R, v, c + half);
            } else {
                vandra::ik::rotate(R, v, c + half);
            }
        }
    }
}

}  // namespace

void vandra_arm_tool_pose(const Robot* robot, const double* base, const double* tool, double* T) {
    vandra_tool_pose(robot, T);
    mount(T, base, tool);
}

void vandra_arm_link_poses(const Robot* robot, const double* base, const double* tool, double* T) {
    vandra_link_poses(robot, T);
    const int32_t n = robot->n_links;
    for (int32_t k = 0; k < n; ++k) {
        mount(T + 16 * static_cast<std::ptrdiff_t>(k), base, k + 1 == n ? tool : nullptr);
    }
}

void vandra_arm_jacobian(const Robot* robot, const double* base, const double* tool, double* J,
                         int32_t ld, int32_t frame) {
    const bool in_tool = frame == VANDRA_IN_TOOL_FRAME;
    const bool with_tool = !is_identity(tool);
    // Velocities in the tool frame do not depend on where the base stands.
    if (!with_tool && (in_tool || is_identity(base))) {
        vandra_jacobian(robot, J, ld, frame);
        return;
    }
    const int32_t n = robot->n_links;
    vandra_jacobian(robot, J, ld, VANDRA_IN_BASE_FRAME);
    double flange[16];
    vandra_tool_pose(robot, flange);
    const Frame last = frame_of(flange);
    if (with_tool) {
        const Frame mounted = frame_of(tool);
        double r[3];
        vandra::ik::rotate(last.R, mounted.p, r);
        move_to_tool_point(J, ld, n, r);
        if (in_tool) {
            turn_columns(J, ld, n, compose(last, mounted).R, true);
            return;
        }
    }
    if (in_tool) {
        turn_columns(J, ld, n, last.R, true);
    } else if (!is_identity(base)) {
        turn_columns(J, ld, n, frame_of(base).R, false);
    }
}

void vandra_arm_tool_pose_batch(Robot* robot, const double* base, const double* tool,
                                const double* q, int32_t samples, double* T) {
    vandra_tool_pose_batch(robot, q, samples, T);
    for (int32_t j = 0; j < samples; ++j) {
        mount(T + 16 * static_cast<std::ptrdiff_t>(j), base, tool);
    }
}

void vandra_arm_link_poses_batch(Robot* robot, const double* base, const double* tool,
                                 const double* q, int32_t samples, double* T) {
    vandra_link_poses_batch(robot, q, samples, T);
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    for (int32_t j = 0; j < samples; ++j) {
        for (int32_t k = 0; k < n; ++k) {
            const std::ptrdiff_t at = 16 * (static_cast<std::ptrdiff_t>(j) * n + k);
            mount(T + at, base, k + 1 == n ? tool : nullptr);
        }
    }
}

void vandra_arm_jacobian_batch(Robot* robot, const double* base, const double* tool,
                               const double* q, int32_t samples, int32_t frame, double* J) {
    const bool in_tool = frame == VANDRA_IN_TOOL_FRAME;
    if (is_identity(tool) && (in_tool || is_identity(base))) {
        vandra_jacobian_batch(robot, q, samples, frame, J);
        return;
    }
    const int32_t n = robot->n_links;
    if (n <= 0) {
        return;
    }
    for (int32_t j = 0; j < samples; ++j) {
        vandra_set_frames(robot, q + j, samples, nullptr);
        vandra_arm_jacobian(robot, base, tool, J + 6 * static_cast<std::ptrdiff_t>(j) * n, 6,
                            frame);
    }
}
