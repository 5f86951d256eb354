// VANDRA_JACOB: the 6 x n Jacobian of the tool point at the input q, in the world frame or the
// tool's, to the bit what vandra_jacobian gives for the same sample.
#include "blocks/block_memory.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

void jacobian(const vandra::BlockKind&, vandra::BlockMemory& memory, scicos_block* block) {
    using vandra::port_data;
    Robot* robot = &memory.robot;
    vandra_set_frames(robot, port_data(block->inptr, 0), 1, memory.frame_constants);
    vandra_arm_jacobian(robot, memory.base, memory.tool, port_data(block->outptr, 0), 6,
                        memory.frame);
}

using vandra::kLinks;
const vandra::BlockKind kJacobian{
    "VANDRA_JACOB", vandra::Extras::kPlacement, 1, 1, {{kLinks, 1}}, 1, {{6, kLinks}}, nullptr,
    jacobian};

}  // namespace

void block_vandra_jacob(scicos_block* block, int flag) {
    vandra::dynamics_block(kJacobian, block, flag);
}
