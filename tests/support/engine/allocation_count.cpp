/*
 * Counts each thread's heap allocations and remembers the largest, through a replaced global
 * `operator new` or, under ThreadSanitizer, a hook on `malloc`. Both routes end in `Count`. The
 * scoped objects steer it by raising a thread-local depth when built and lowering it when
 * destroyed, so scopes nest and touch only the thread that opened them.
 */
#include "support/allocation_count.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer) || defined(__SANITIZE_ADDRESS__) || \
    __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define TAVIOLO_PRINTS_STACKS 1
#endif

namespace {

thread_local std::int64_t s_count = 0;
thread_local std::size_t s_largest = 0;
thread_local int s_stackWatchers = 0;
thread_local int s_uncounted = 0;
#ifdef TAVIOLO_PRINTS_STACKS
// Printing a stack may itself allocate; without this flag, that would print again without end.
// Such allocations still count.
thread_local bool s_isPrinting = false;
#endif

/// Counts one allocation, and prints where it came from while its stacks are asked for.
void Count([[maybe_unused]] std::size_t size) {
    if (s_uncounted > 0) {
        return;
    }
    ++s_count;
    s_largest = size > s_largest ? size : s_largest;
#ifdef TAVIOLO_PRINTS_STACKS
    if (s_stackWatchers > 0 && !s_isPrinting) {
        s_isPrinting = true;
        std::fprintf(stderr, "allocation %lld, of %zu bytes:\n", static_cast<long long>(s_count), size);
        __sanitizer_print_stack_trace();
        s_isPrinting = false;
    }
#endif
}

}  // namespace

std::int64_t Engine::AllocationCount() {
    return s_count;
}

std::size_t Engine::TakeLargestAllocation() {
    const std::size_t largest = s_largest;
    // Reading starts the record anew: after 64, 256 and 32 bytes this gives 256, and 0 if asked
    // again at once.
    s_largest = 0;
    return largest;
}

Engine::AllocationStacks::AllocationStacks() {
    ++s_stackWatchers;
}

Engine::AllocationStacks::~AllocationStacks() {
    --s_stackWatchers;
}

Engine::UncountedAllocations::UncountedAllocations() {
    ++s_uncounted;
}

Engine::UncountedAllocations::~UncountedAllocations() {
    --s_uncounted;
}

#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)

// ThreadSanitizer keeps `operator new` for itself, so its hook counts instead: it sees the allocations of
// `malloc` as well.
namespace {

void CountAllocation(const volatile void*, std::size_t size) {
    Count(size);
}

const bool s_isHooked = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, nullptr) != 0;

}  // namespace

#else

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    Count(size);
    // `malloc(0)` may return null, which the throwing form would take for a failure.
    return std::malloc(size > 0 ? size : 1);
}

void* operator new(std::size_t size) {
    // Goes through the form above, so each allocation is counted once.
    if (void* memory = operator new(size, std::nothrow)) {
        return memory;
    }
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

#endif
