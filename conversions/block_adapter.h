// Shared body of the Xcos computational functions. The simulator asks for outputs with
// OutputUpdate; the port buffers are handed to the wrapped conversion where they lie (a 4x4 port is
// a column-major Transform, a scalar port's first double is the value). Every other request leaves
// the block record and its ports untouched: the blocks have no state to set up, update or release.
#ifndef ZERLANE_BLOCK_ADAPTER_H
#define ZERLANE_BLOCK_ADAPTER_H

#include "zerlane_blocks.h"

namespace zerlane {

using Constructor = int (*)(const double*, const double*, const double*, double*);
using Extraction = int (*)(const double*, double*, double*, double*);

inline double* port_data(void* const* ports, int index) {
    return static_cast<double*>(ports[index]);
}

// Three scalar inputs -> one 4x4 output.
template <Constructor build>
void constructor_block(scicos_block* block, int flag) {
    if (flag != OutputUpdate) {
        return;
    }
    build(port_data(block->inptr, 0), port_data(block->inptr, 1), port_data(block->inptr, 2),
          port_data(block->outptr, 0));
}

// One 4x4 input -> three scalar outputs.
template <Extraction extract>
void extraction_block(scicos_block* block, int flag) {
    if (flag != OutputUpdate) {
        return;
    }
    extract(port_data(block->inptr, 0), port_data(block->outptr, 0), port_data(block->outptr, 1),
            port_data(block->outptr, 2));
}

}  // namespace zerlane

#endif  // ZERLANE_BLOCK_ADAPTER_H
