/*
 * On OutputUpdate, splits a 4x4 input into X-Y-Z angles; output 0 is zero at gimbal lock.
 */
#include "block_adapter.h"

void block_t2eul(scicos_block* block, int flag) {
    zerlane::extraction_block<t2eul>(block, flag);
}
