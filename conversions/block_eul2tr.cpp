/*
 * On OutputUpdate, turns input ports 0-2, radians about x, y, z, into a 4x4 rotation transform.
 */
#include "block_adapter.h"

void block_eul2tr(scicos_block* block, int flag) {
    zerlane::constructor_block<eul2tr>(block, flag);
}
