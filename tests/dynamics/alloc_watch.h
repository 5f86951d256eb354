// Watches the heap blocks that the code under test takes and releases, and can make one
// allocation fail. Under AddressSanitizer it listens through the sanitizer's allocator hooks;
// otherwise the test program interposes malloc, calloc and free.
#ifndef VANDRA_TEST_ALLOC_WATCH_H
#define VANDRA_TEST_ALLOC_WATCH_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct AllocEvent {
    int is_alloc; /* 1 for an allocation, 0 for a release */
    void* block;
    size_t size; /* of an allocation */
} AllocEvent;

/* Starts recording (forgetting earlier events). fail_at >= 0 makes the allocation of that index
 * within the recording return NULL; it needs alloc_watch_can_fail(). */
void alloc_watch_start(int fail_at);
void alloc_watch_stop(void);
int alloc_watch_count(void);
AllocEvent alloc_watch_event(int index);
/* Whether allocations can be made to fail (not under AddressSanitizer). */
int alloc_watch_can_fail(void);

#ifdef __cplusplus
}
#endif

#endif
