#include "failing_malloc.h"

#include <cstddef>
#include <cstdlib>

namespace {
int seen = 0;
int failing = -1;
}  // namespace

namespace zrl_fuzz {

void watch_allocations(int fail_at) {
    seen = 0;
    failing = fail_at;
}

int allocations_seen() {
    return seen;
}

}  // namespace zrl_fuzz

extern "C" __attribute__((visibility("default"))) void* __wrap_malloc(std::size_t size) {
    if (seen++ == failing) {
        return nullptr;
    }
    return std::malloc(size);
}
