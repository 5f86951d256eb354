/*
 * On OutputUpdate, passes three angles in radians to zyz2tr, which fills all 16 output elements.
 */
#include "block_adapter.h"

void block_zyz2tr(scicos_block* block, int flag) {
    zerlane::constructor_block<zyz2tr>(block, flag);
}
