/*
 * On OutputUpdate, passes the 4x4 input to t2zyz, whose three angle outputs must not overlap it.
 */
#include "block_adapter.h"

void block_t2zyz(scicos_block* block, int flag) {
    zerlane::extraction_block<t2zyz>(block, flag);
}
