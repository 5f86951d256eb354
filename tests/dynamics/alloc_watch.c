// Fixed storage only: the recorder runs inside the allocator and must not allocate itself.
#include "alloc_watch.h"

#define VISIBLE __attribute__((visibility("default")))
#define MAX_EVENTS 256

static volatile int recording = 0;
static int fail_index = -1;
static int allocations_seen = 0;
static int event_count = 0;
static AllocEvent events[MAX_EVENTS];

// Null blocks are dropped, so neither a failed allocation nor free(NULL) leaves an event. Once 256
// events are held, later ones are lost and the count stays at 256.
static void record(int is_alloc, void* block, size_t size) {
    if (!recording || !block || event_count >= MAX_EVENTS) {
        return;
    }
    AllocEvent e = {is_alloc, block, size};
    events[event_count++] = e;
}

void alloc_watch_start(int fail_at) {
    event_count = 0;
    allocations_seen = 0;
    fail_index = fail_at;
    // Set last, once the counters belong to the new recording.
    recording = 1;
}

void alloc_watch_stop(void) {
    recording = 0;
    fail_index = -1;
}

int alloc_watch_count(void) {
    return event_count;
}

// The index must lie in [0, alloc_watch_count()); it is not checked here.
AllocEvent alloc_watch_event(int index) {
    return events[index];
}

#if defined(__SANITIZE_ADDRESS__)

int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                              void (*free_hook)(const volatile void*));

static void on_malloc(const volatile void* block, size_t size) {
    record(1, (void*)block, size);
}

static void on_free(const volatile void* block) {
    record(0, (void*)block, 0);
}

__attribute__((constructor)) static void install_hooks(void) {
    __sanitizer_install_malloc_and_free_hooks(on_malloc, on_free);
}

int alloc_watch_can_fail(void) {
    return 0;
}

#else

// Counts an allocation about to happen; true when it is the one to fail.
static int should_fail(void) {
    if (!recording) {
        return 0;
    }
    // malloc and calloc share this count, which goes up on a match or not. With fail_at = 2 the
    // first two allocations pass, the third fails and later ones pass again; -1 matches none.
    return allocations_seen++ == fail_index;
}

// The C library's own entry points: calling malloc from the malloc below would recurse.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void __libc_free(void* block);

VISIBLE void* malloc(size_t size) {
    if (should_fail()) {
        return NULL;
    }
    void* block = __libc_malloc(size);
    record(1, block, size);
    return block;
}

VISIBLE void* calloc(size_t count, size_t size) {
    if (should_fail()) {
        return NULL;
    }
    void* block = __libc_calloc(count, size);
    // If the product overflows, the block is NULL and no event is stored.
    record(1, block, count * size);
    return block;
}

VISIBLE void free(void* block) {
    // Recorded before the release, so this event comes ahead of any reuse of the address.
    record(0, block, 0);
    __libc_free(block);
}

int alloc_watch_can_fail(void) {
    return 1;
}

#endif
