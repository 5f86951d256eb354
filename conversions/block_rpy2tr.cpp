/*
 * On OutputUpdate, builds a transform from roll about z (port 0), pitch about y, yaw about x.
 */
#include "block_adapter.h"

void block_rpy2tr(scicos_block* block, int flag) {
    zerlane::constructor_block<rpy2tr>(block, flag);
}
