/*
 * Computational functions of the Xcos blocks (simulator function type 4). On flag 1 each block
 * computes its outputs from its inputs; every other flag leaves the block untouched.
 */
#ifndef ZERLANE_BLOCKS_H
#define ZERLANE_BLOCKS_H

#include "zerlane.h"

#ifdef __cplusplus
extern "C" {
#endif

#include "scicos_block4.h"

ZERLANE_API void block_zyz2tr(scicos_block* block, int flag);
ZERLANE_API void block_xyz2tr(scicos_block* block, int flag);
ZERLANE_API void block_rpy2tr(scicos_block* block, int flag);
ZERLANE_API void block_eul2tr(scicos_block* block, int flag);
ZERLANE_API void block_t2zyz(scicos_block* block, int flag);
ZERLANE_API void block_t2rpy(scicos_block* block, int flag);
ZERLANE_API void block_t2eul(scicos_block* block, int flag);

#ifdef __cplusplus
}
#endif

#endif /* ZERLANE_BLOCKS_H */
