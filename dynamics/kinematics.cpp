// Forward kinematics on the link frames: the pose of each link's frame in the base frame, and the
// geometric Jacobian of the last link's frame origin. The kernels (kernels/poses.h,
// kernels/jacobian.h) are those of the batches, on doubles. Then the same placed in the world, by
// the robot's base and tool.
#include <cstddef>

#include "kernels/jacobian.h"
#include "kernels/pose_math.h"
#include "kernels/poses.h"
#include "kernels/sinks.h"
#include "vandra_dynamics.h"

void vandra_tool_pose(const Robot* robot, double* T) {
    using namespace vandra;
    tool_pose<double>(*robot, robot->links, BlockSink<double>{T, 0});
}

void vandra_link_poses(const Robot* robot, double* T) {
    using namespace vandra;
    link_poses<double>(*robot, robot->links, BlockSink<double>{T, 0});
}

void vandra_jacobian(const Robot* robot, double* J, int32_t ld, int32_t frame) {
    using namespace vandra;
    jacobian<double>(*robot, robot->links, J, ld, frame);
}

namespace {

using vandra::pose::Frame;

// The product a * b of two homogeneous transforms into c (which may be a or b).
void compose(const double* a, const double* b, double* c) {
    using namespace vandra::pose;
    store(vandra::pose::compose(frame_of(a), frame_of(b)), c);
}

// R v, or R' v with `transposed`, in place, for the rotation R of F.
void turn(const Frame& F, bool transposed, double* v) {
    double turned[3];
    if (transposed) {
        vandra::pose::rotate_back(F.R, v, turned);
    } else {
        vandra::pose::rotate(F.R, v, turned);
    }
    v[0] = turned[0];
    v[1] = turned[1];
    v[2] = turned[2];
}

}  // namespace

void vandra_place_poses(const double* base, const double* tool, int32_t frames, int32_t groups,
                        double* T) {
    if (frames <= 0 || groups <= 0 || (base == nullptr && tool == nullptr)) {
        return;
    }
    for (int32_t group = 0; group < groups; ++group) {
        double* poses = T + static_cast<std::size_t>(group) * frames * 16;
        for (int32_t k = 0; k < frames; ++k) {
            double* pose = poses + 16 * k;
            if (base != nullptr) {
                compose(base, pose, pose);
            }
            if (tool != nullptr && k == frames - 1) {
                compose(pose, tool, pose);
            }
        }
    }
}

void vandra_place_jacobian(const double* base, const double* tool, const double* T, int32_t n,
                           int32_t frame, double* J, int32_t ld) {
    const bool in_tool = frame == VANDRA_IN_TOOL_FRAME;
    const double* rotation = in_tool ? tool : base;  // what turns the columns, if anything
    // The tool point's offset from the last link's origin, in the frame of J's columns.
    double offset[3] = {0, 0, 0};
    const bool moved = tool != nullptr && (tool[12] != 0 || tool[13] != 0 || tool[14] != 0);
    if (moved) {
        offset[0] = tool[12];
        offset[1] = tool[13];
        offset[2] = tool[14];
        if (!in_tool) {
            turn(vandra::pose::frame_of(T), false, offset);
        }
    }
    if (!moved && rotation == nullptr) {
        return;
    }
    const Frame turning = rotation != nullptr ? vandra::pose::frame_of(rotation) : Frame{};
    for (int32_t k = 0; k < n; ++k) {
        double* column = J + static_cast<std::size_t>(k) * ld;
        double* v = column;
        double* w = column + 3;
        if (moved) {
            const double shift[3] = {w[1] * offset[2] - w[2] * offset[1],
                                     w[2] * offset[0] - w[0] * offset[2],
                                     w[0] * offset[1] - w[1] * offset[0]};
            v[0] = v[0] + shift[0];
            v[1] = v[1] + shift[1];
            v[2] = v[2] + shift[2];
        }
        if (rotation != nullptr) {
            turn(turning, in_tool, v);
            turn(turning, in_tool, w);
        }
    }
}
