// VANDRA_ID: joint forces of the inputs q, qd, qdd, the frames set as the vandra command sets
// them, so that each sample gives what vandra gives for it, to the bit.
#include "blocks/block_memory.h"
#include "vandra_dynamics.h"

namespace {

void inverse_dynamics(const vandra::BlockKind&, vandra::BlockMemory& memory, scicos_block* block) {
    using vandra::port_data;
    Robot* robot = &memory.robot;
    vandra_set_frames(robot, port_data(block->inptr, 0), 1, memory.frame_constants);
    newton_euler(robot, port_data(block->outptr, 0), port_data(block->inptr, 1),
                 port_data(block->inptr, 2), memory.fext, 1);
}

using vandra::kLinks;
const vandra::BlockKind kInverseDynamics{"VANDRA_ID",
                                         vandra::Extras::kGravityAndLoad,
                                         VANDRA_IPAR_SIZE,
                                         3,
                                         {{kLinks, 1}, {kLinks, 1}, {kLinks, 1}},
                                         1,
                                         {{kLinks, 1}},
                                         nullptr,
                                         inverse_dynamics};

}  // namespace

void block_vandra_id(scicos_block* block, int flag) {
    vandra::dynamics_block(kInverseDynamics, block, flag);
}
