// VANDRA_FKINE: the tool pose of the input q, base * A1 ... An * tool, as a 4 x 4 port in the
// layout the conversion blocks take, to the bit what vandra_fkine gives for the same sample.
#include "blocks/block_memory.h"
#include "vandra_dynamics.h"
#include "vandra_ik.h"

namespace {

void tool_pose(const vandra::BlockKind&, vandra::BlockMemory& memory, scicos_block* block) {
    using vandra::port_data;
    Robot* robot = &memory.robot;
    vandra_set_frames(robot, port_data(block->inptr, 0), 1, memory.frame_constants);
    vandra_arm_tool_pose(robot, memory.base, memory.tool, port_data(block->outptr, 0));
}

using vandra::kLinks;
const vandra::BlockKind kToolPose{
    "VANDRA_FKINE", vandra::Extras::kPlacement, 0, 1, {{kLinks, 1}}, 1, {{4, 4}}, nullptr,
    tool_pose};

}  // namespace

void block_vandra_fkine(scicos_block* block, int flag) {
    vandra::dynamics_block(kToolPose, block, flag);
}
