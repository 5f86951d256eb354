#include "failing_malloc.h"

#include <cstddef>
#include <cstdlib>

namespace {
long seen = 0;  // wide enough for any run, however long
long failing = -1;
}  // namespace

namespace zrl_fuzz {

void watch_allocations(int fail_at) {
    seen = 0;
    failing = fail_at;
}

long allocations_seen() {
    return seen;
}

}  // namespace zrl_fuzz

extern "C" __attribute__((visibility("default"))) void* __wrap_malloc(std::size_t size) {
    if (seen++ == failing) {
        return nullptr;
    }
    return std::malloc(size);
}
