/*
 * On OutputUpdate, writes an identity rotation with inputs 0-2 as the position in column 4.
 */
#include "block_adapter.h"

void block_xyz2tr(scicos_block* block, int flag) {
    zerlane::constructor_block<xyz2tr>(block, flag);
}
