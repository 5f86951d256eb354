// VANDRA_FD: joint accelerations from the inputs tau, q, qd. A mass matrix without a pivot of
// its own for some joint gives no accelerations: the simulation stops with a message rather
// than going on with values that mean nothing.
#include "blocks/block_memory.h"
#include "vandra_dynamics.h"

namespace {

void forward_dynamics(const vandra::BlockKind& kind, vandra::BlockMemory& memory,
                      scicos_block* block) {
    using vandra::port_data;
    Robot* robot = &memory.robot;
    vandra_set_frames(robot, port_data(block->inptr, 1), 1, memory.frame_constants);
    const int32_t joint =
        vandra_forward_dynamics(robot, port_data(block->outptr, 0), port_data(block->inptr, 2),
                                port_data(block->inptr, 0), memory.fext, 1, memory.workspace);
    if (joint != 0) {
        vandra::report_block_fault(
            "%s: the mass matrix is singular at t = %g: joint %d has no inertia of its own in this "
            "pose (or the pose is not finite), so the accelerations are undefined",
            kind.name, vandra::simulation_time(), static_cast<int>(joint));
    }
}

using vandra::kLinks;
const vandra::BlockKind kForwardDynamics{"VANDRA_FD",
                                         vandra::Extras::kGravityAndLoad,
                                         VANDRA_IPAR_SIZE,
                                         3,
                                         {{kLinks, 1}, {kLinks, 1}, {kLinks, 1}},
                                         1,
                                         {{kLinks, 1}},
                                         vandra_workspace_size,
                                         forward_dynamics};

}  // namespace

void block_vandra_fd(scicos_block* block, int flag) {
    vandra::dynamics_block(kForwardDynamics, block, flag);
}
