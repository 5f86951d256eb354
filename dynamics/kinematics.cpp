// Forward kinematics on the link frames: the pose of each link's frame in the base frame, and the
// geometric Jacobian of the last link's frame origin. The kernels (kernels/poses.h,
// kernels/jacobian.h) are those of the batches, on doubles.
#include "kernels/jacobian.h"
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
