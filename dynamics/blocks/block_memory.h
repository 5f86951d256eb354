// What the Vandra blocks (VANDRA_ID, VANDRA_FD and the arm blocks VANDRA_FKINE, VANDRA_JACOB,
// VANDRA_IKINE) keep in their work memory from Initialization to Ending, how it is built from
// the block's parameters and released, and the body that their computational functions share.
// Private to libVandra.
#ifndef VANDRA_BLOCKS_BLOCK_MEMORY_H
#define VANDRA_BLOCKS_BLOCK_MEMORY_H

#include <cstddef>
#include <cstdint>

#include "vandra_blocks.h"
#include "vandra_ik.h"

namespace vandra {

// The robot built from the parameters, what the block's options add to it and the work areas of
// a step, in one block of memory but for the robot's own blocks (released with free_robot).
struct BlockMemory {
    Robot robot;
    const double* fext;  // load, or null without a tip load
    double load[VANDRA_LOAD_SIZE];
    double* frame_constants;  // vandra_frame_constants of the robot
    void* workspace;          // the kind's work area, or null when it needs none
    // The arm blocks: the base and tool (into placement; null for the identity), the joint limits
    // (n x 2, in the block of memory), the frame of the Jacobian and the solver's options.
    const double* base;
    const double* tool;
    double placement[VANDRA_PLACEMENT_SIZE];
    double* limits;
    int32_t frame;
    VandraIkOptions options;
};

// What a block's parameters hold after the robot's column (vandra_block_layout.h).
enum class Extras {
    kGravityAndLoad,  // VANDRA_ID, VANDRA_FD
    kPlacement,       // VANDRA_FKINE; VANDRA_JACOB with its frame in ipar
    kSolver,          // VANDRA_IKINE: the placement, then the limits and the solver's options
};

// A port's rows or columns: a number, or the robot's number of links.
constexpr int kLinks = -1;

struct PortShape {
    int rows;
    int cols;
};

// What distinguishes the blocks: the name in their messages, their parameters, ports and work
// area, and their step (flag OutputUpdate).
struct BlockKind {
    const char* name;
    Extras extras;
    int ipar_size;  // of the arm blocks (the others: VANDRA_IPAR_SIZE)
    int inputs;
    PortShape input[3];
    int outputs;
    PortShape output[2];
    std::size_t (*workspace_size)(int32_t links);  // null: none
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
