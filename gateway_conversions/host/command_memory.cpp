// Command memory in a Scilab process: the C allocator.
#include "command_memory.h"

#include <cstdlib>

namespace zrl {

void* command_allocate(std::size_t bytes) noexcept {
    return std::malloc(bytes);
}

void command_release(void* block) noexcept {
    std::free(block);
}

}  // namespace zrl
