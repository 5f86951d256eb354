/*
 * The robot as the Xcos blocks VANDRA_ID and VANDRA_FD receive it: a column of reals, made by the
 * gateway command vandra_params from a robot description and read back by the blocks'
 * computational functions (vandra_blocks.h) into the records of vandra.h.
 *
 *   [0]      n, the number of links
 *   [1]      the Denavit-Hartenberg convention: 0 standard, 1 modified
 *   [2..4]   the robot's gravity vector (x, y, z)
 *   [5 + 25k .. 29 + 25k]  link k (from 0), its 25 link parameters in the order create_link_2
 *            reads them (vandra.h)
 *
 * The blocks' model.rpar is this column, then the gravity override (3 values) when the block has
 * one and the tip load (6 values, force then moment, as newton_euler takes fext) when it has one;
 * model.ipar tells which: [gravity given (0 or 1); tip load given (0 or 1)].
 *
 * The arm blocks VANDRA_FKINE, VANDRA_JACOB and VANDRA_IKINE (vandra_ik.h) take the column, then
 * the robot's base and tool (16 values each, 4x4 homogeneous transforms column-major); those of
 * VANDRA_IKINE then its joint limits (n lower ones, then n upper ones; -inf and inf where there
 * are none), the mask (6 weights), the tolerance and the seed of the restarts (a whole number,
 * exact in a double up to 2^53). Their model.ipar: VANDRA_FKINE none, VANDRA_JACOB [frame:
 * VANDRA_IN_BASE_FRAME (the world) or VANDRA_IN_TOOL_FRAME], VANDRA_IKINE [maxiter; restarts].
 */
#ifndef VANDRA_BLOCK_LAYOUT_H
#define VANDRA_BLOCK_LAYOUT_H

#define VANDRA_PARAMS_COUNT 0
#define VANDRA_PARAMS_CONVENTION 1
#define VANDRA_PARAMS_GRAVITY 2
#define VANDRA_PARAMS_HEADER 5
#define VANDRA_LINK_PARAMETERS 25
#define VANDRA_GRAVITY_SIZE 3
#define VANDRA_LOAD_SIZE 6

/* model.ipar of the blocks. */
#define VANDRA_IPAR_GRAVITY_GIVEN 0
#define VANDRA_IPAR_LOAD_GIVEN 1
#define VANDRA_IPAR_SIZE 2

/* The arm blocks' values after the column. */
#define VANDRA_PLACEMENT_SIZE 32 /* base, then tool */
#define VANDRA_MASK_SIZE 6
#define VANDRA_IPAR_FRAME 0
#define VANDRA_IPAR_MAXITER 0
#define VANDRA_IPAR_RESTARTS 1
#define VANDRA_MOST_SEED 9007199254740992.0 /* 2^53 */

#endif /* VANDRA_BLOCK_LAYOUT_H */
