// VANDRA_IKINE: the joints that put the tool at the target pose of input 1, solved from the
// joints of input 2 (the previous solution, fed back through a delay, so that each step starts
// where the last one ended), as vandra_ikine solves one target from that start; output 2 is 1
// when the target was reached within the tolerance, else 0, the joints then the nearest found.
// A target out of reach is no fault: the simulation goes on, and the flag says so.
#include "blocks/block_memory.h"
#include "vandra_ik.h"

namespace {

void inverse_kinematics(const vandra::BlockKind&, vandra::BlockMemory& memory,
                        scicos_block* block) {
    using vandra::port_data;
    const VandraArm arm{&memory.robot, memory.base, memory.tool, memory.limits};
    const int32_t reached =
        vandra_ikine(&arm, port_data(block->inptr, 0), port_data(block->inptr, 1), &memory.options,
                     port_data(block->outptr, 0), nullptr, memory.workspace);
    port_data(block->outptr, 1)[0] = reached;
}

using vandra::kLinks;
const vandra::BlockKind kInverseKinematics{"VANDRA_IKINE",
                                           vandra::Extras::kSolver,
                                           2,
                                           2,
                                           {{4, 4}, {kLinks, 1}},
                                           2,
                                           {{kLinks, 1}, {1, 1}},
                                           vandra_ik_workspace_size,
                                           inverse_kinematics};

}  // namespace

void block_vandra_ikine(scicos_block* block, int flag) {
    vandra::dynamics_block(kInverseKinematics, block, flag);
}
