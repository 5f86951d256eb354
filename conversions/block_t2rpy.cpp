/*
 * On OutputUpdate, extracts roll, pitch, yaw to outputs 0-2; at pitch +-pi/2 roll reads 0.
 */
#include "block_adapter.h"

void block_t2rpy(scicos_block* block, int flag) {
    zerlane::extraction_block<t2rpy>(block, flag);
}
