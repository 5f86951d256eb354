/*
 * Computational functions of the Xcos blocks VANDRA_ID, VANDRA_FD and VANDRA_TRAJ (simulator
 * function type 4),
 * linked by name by the toolbox's loader.
 *
 * Initialization (flag 4) checks the block's parameters (vandra_block_layout.h) and its ports
 * (three inputs and one output of n x 1 reals) and builds the robot and every work area the
 * block needs into its work memory (block->work); a fault is reported to the simulator with a
 * message naming the block (Coserror), a failed allocation as the simulator's out-of-memory
 * error, and nothing is kept. Ending (flag 5) releases the memory. OutputUpdate (flag 1) neither
 * decodes nor allocates:
 *   block_vandra_id: inputs q, qd, qdd; output tau = newton_euler(q, qd, qdd), to the bit what
 *                    the vandra command gives for the same sample;
 *   block_vandra_fd: inputs tau, q, qd; output qdd = vandra_forward_dynamics(q, qd, tau); a mass
 *                    matrix that is not positive definite stops the simulation with a message.
 *
 * The arm blocks place the robot by its base and tool and check their parameters and ports the
 * same way (vandra_block_layout.h; ports as below):
 *   block_vandra_fkine: input q (n x 1); output the tool pose (4 x 4), to the bit what
 *                    vandra_fkine gives;
 *   block_vandra_jacob: input q; output the 6 x n Jacobian of the tool point in the frame of
 *                    ipar, to the bit what vandra_jacobian gives;
 *   block_vandra_ikine: inputs the target pose (4 x 4) and the start (n x 1: the previous
 *                    solution); outputs the joints (n x 1) and 1 or 0, the target reached or
 *                    not (vandra_ikine with the limits and options of the parameters). A target
 *                    not reached is no fault.
 * Every other flag leaves the block untouched.
 */
#ifndef VANDRA_BLOCKS_H
#define VANDRA_BLOCKS_H

#include "vandra.h"
#include "vandra_block_layout.h"

#ifdef __cplusplus
extern "C" {
#endif

#include "scicos_block4.h"

VANDRA_API void block_vandra_id(scicos_block* block, int flag);
VANDRA_API void block_vandra_fd(scicos_block* block, int flag);
/* VANDRA_TRAJ: no inputs; outputs q, qd, qdd of the motion plan in its rpar (vandra_trajectory.h)
 * at the simulation time. */
VANDRA_API void block_vandra_traj(scicos_block* block, int flag);
VANDRA_API void block_vandra_fkine(scicos_block* block, int flag);
VANDRA_API void block_vandra_jacob(scicos_block* block, int flag);
VANDRA_API void block_vandra_ikine(scicos_block* block, int flag);

#ifdef __cplusplus
}
#endif

#endif /* VANDRA_BLOCKS_H */
