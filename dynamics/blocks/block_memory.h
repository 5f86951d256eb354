// What the VANDRA_ID and VANDRA_FD blocks keep in their work memory from Initialization to
// Ending, how it is built from the block's parameters and released, and the body that both
// computational functions share. Private to libVandra.
#ifndef VANDRA_BLOCKS_BLOCK_MEMORY_H
#define VANDRA_BLOCKS_BLOCK_MEMORY_H

#include "vandra_blocks.h"

namespace vandra {

// The robot built from the parameters, its tip load and the work areas of a step, in one block
// of memory but for the robot's own blocks (released with free_robot).
struct BlockMemory {
    Robot robot;
    const double* fext;  // load, or null without a tip load
    double load[VANDRA_LOAD_SIZE];
    double* frame_constants;  // vandra_frame_constants of the robot
    void* workspace;          // vandra_workspace_size(n) bytes, or null when not needed
};

// What distinguishes the two blocks: the name in their messages, the role of each input, and
// their step (flag OutputUpdate).
struct BlockKind {
    const char* name;
    bool needs_workspace;
    void (*step)(const BlockKind& kind, BlockMemory& memory, scicos_block* block);
};

// Initialization: checks the parameters and ports, then builds the memory into *block->work.
// On a fault it reports to the simulator and leaves *block->work null, with nothing allocated.
void initialise_block(const BlockKind& kind, scicos_block* block);
// Ending: releases the memory, if any, and sets *block->work to null.
void release_block(scicos_block* block);

// Reports a fault of the block as a simulation error with this message (Coserror); the
// simulator stops and ends every block.
__attribute__((format(printf, 1, 2))) void report_block_fault(const char* format, ...);
// The simulator's clock, for messages; NaN outside a simulation.
double simulation_time();

inline double* port_data(void* const* ports, int index) {
    return static_cast<double*>(ports[index]);
}

// The shared body: flags 4, 1 and 5; every other flag leaves the block untouched.
inline void dynamics_block(const BlockKind& kind, scicos_block* block, int flag) {
    switch (flag) {
        case Initialization:
            initialise_block(kind, block);
            break;
        case OutputUpdate: {
            BlockMemory* memory = static_cast<BlockMemory*>(*block->work);
            if (memory == nullptr) {
                report_block_fault("%s: the block was not initialised", kind.name);
                return;
            }
            kind.step(kind, *memory, block);
            break;
        }
        case Ending:
            release_block(block);
            break;
        default:
            break;
    }
}

}  // namespace vandra

#endif  // VANDRA_BLOCKS_BLOCK_MEMORY_H
