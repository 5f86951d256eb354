// The link frames of one joint sample, as the dynamics command sets them: the frame setter of
// the batches (kernels/link_frame.h) on doubles, in the robot's own link records.
#include <cstddef>

#include "kernels/link_frame.h"
#include "vandra_dynamics.h"

void vandra_frame_constants(const Robot* robot, double* constants) {
    for (int32_t k = 0; k < robot->n_links; ++k) {
        vandra::frame_constants_of(
            robot->links[k],
            constants + static_cast<std::ptrdiff_t>(k) * VANDRA_FRAME_CONSTANTS_PER_LINK);
    }
}

void vandra_set_frames(Robot* robot, const double* q, int32_t stride, const double* constants) {
    vandra::set_sample_frames<double, Link, true>(*robot, robot->links, constants, q, stride);
}
