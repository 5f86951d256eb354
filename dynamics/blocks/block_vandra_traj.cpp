// VANDRA_TRAJ: a source block giving the positions, velocities and accelerations of a planned
// joint motion at the simulation time. Its parameters (rpar) are the plan as the trajectory
// commands make it (vandra_trajectory.h); it has no inputs and three outputs of n x 1 reals.
// Initialization checks the plan and the ports and keeps the simulator's clock function in the
// block's work pointer; OutputUpdate samples the plan at the clock's time (vandra_traj_sample),
// without allocating; Ending forgets the clock.
#include <dlfcn.h>

#include "blocks/block_memory.h"
#include "vandra_trajectory.h"

namespace {

constexpr int kOutputs = 3;
const char* const kName = "VANDRA_TRAJ";

using Clock = double (*)();

bool check_plan(const scicos_block* block, int32_t& joints) {
    int32_t segments = 0;
    const int32_t fault =
        block->nrpar > 0 ? vandra_traj_check_plan(block->rpar, block->nrpar, &joints, &segments)
                         : -2;
    switch (fault) {
        case 0:
            return true;
        case -1:
            vandra::report_block_fault(
                "%s: rpar(1:2), the joints and segments of the plan, are %g and %g; whole "
                "numbers of at least 0 and 1 expected",
                kName, block->nrpar > 0 ? block->rpar[0] : 0.0,
                block->nrpar > 1 ? block->rpar[1] : 0.0);
            return false;
        case -2:
            vandra::report_block_fault("%s: rpar holds %d values, which is no motion plan", kName,
                                       block->nrpar);
            return false;
        case -3:
            vandra::report_block_fault(
                "%s: rpar(3:4), the plan's start and end, are %g and %g; finite times in order "
                "expected",
                kName, block->rpar[2], block->rpar[3]);
            return false;
        default:
            vandra::report_block_fault(
                "%s: segment %d of the plan (rpar(%d:%d)) is not finite or does not follow the "
                "one before",
                kName, fault - 1, VANDRA_SEGMENT_DOUBLES * (fault - 1) + 1,
                VANDRA_SEGMENT_DOUBLES * fault);
            return false;
    }
}

bool check_ports(const scicos_block* block, int32_t joints) {
    if (block->nin != 0 || block->nout != kOutputs) {
        vandra::report_block_fault("%s: %d inputs and %d outputs; no input and 3 outputs expected",
                                   kName, block->nin, block->nout);
        return false;
    }
    for (int port = 0; port < kOutputs; ++port) {
        const int rows = block->outsz[port];
        const int cols = block->outsz[kOutputs + port];
        const int type = block->outsz[2 * kOutputs + port];
        if (rows != joints || cols != 1 || type != SCSREAL_N) {
            vandra::report_block_fault(
                "%s: output %d is %dx%d of type %d; the plan has %d joints, so %dx1 reals (type "
                "%d) expected",
                kName, port + 1, rows, cols, type, static_cast<int>(joints),
                static_cast<int>(joints), static_cast<int>(SCSREAL_N));
            return false;
        }
    }
    return true;
}

void initialise(scicos_block* block) {
    *block->work = nullptr;
    int32_t joints = 0;
    if (!check_plan(block, joints) || !check_ports(block, joints)) {
        return;
    }
    const Clock clock = reinterpret_cast<Clock>(dlsym(RTLD_DEFAULT, "get_scicos_time"));
    if (clock == nullptr) {
        vandra::report_block_fault("%s: the simulator's clock (get_scicos_time) is not there",
                                   kName);
        return;
    }
    *block->work = reinterpret_cast<void*>(clock);
}

void output(scicos_block* block) {
    const Clock clock = reinterpret_cast<Clock>(*block->work);
    if (clock == nullptr) {
        vandra::report_block_fault("%s: the block was not initialised", kName);
        return;
    }
    const double t = clock();
    const int32_t joints = static_cast<int32_t>(block->rpar[VANDRA_PLAN_JOINTS]);
    const int32_t count = static_cast<int32_t>(block->rpar[VANDRA_PLAN_SEGMENTS]);
    const VandraSegment* plan =
        reinterpret_cast<const VandraSegment*>(block->rpar + VANDRA_SEGMENT_DOUBLES);
    // One sample: each joint's value lands in row 0 of its column, element k of the port.
    vandra_traj_sample(plan, joints, count, &t, 1, vandra::port_data(block->outptr, 0),
                       vandra::port_data(block->outptr, 1), vandra::port_data(block->outptr, 2));
}

}  // namespace

void block_vandra_traj(scicos_block* block, int flag) {
    switch (flag) {
        case Initialization:
            initialise(block);
            break;
        case OutputUpdate:
            output(block);
            break;
        case Ending:
            *block->work = nullptr;
            break;
        default:
            break;
    }
}
