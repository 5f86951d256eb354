// Allocation failures on demand for libVandra in the fuzz build, where the linker routes the
// library's calls of malloc through __wrap_malloc (defined by every fuzz target, in
// failing_malloc.cpp). Only the library's own allocations are counted and can fail.
#ifndef ZRL_FUZZ_FAILING_MALLOC_H
#define ZRL_FUZZ_FAILING_MALLOC_H

namespace zrl_fuzz {

// Counts the library's allocations from now on; the one of index fail_at (from 0) returns null,
// none when fail_at is negative.
void watch_allocations(int fail_at);
// The library's allocations since watch_allocations, the failed one included.
long allocations_seen();

}  // namespace zrl_fuzz

#endif  // ZRL_FUZZ_FAILING_MALLOC_H
