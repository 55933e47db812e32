/*
 * Replaces the global allocation operators with ones over malloc and free, counting per thread
 * each request that reaches the nothrow form, which the throwing form also calls.
 */
#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

namespace {

thread_local std::int64_t s_count = 0;

}  // namespace

std::int64_t Engine::AllocationCount() {
    return s_count;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++s_count;
    // malloc may return null for zero bytes, which would look like a failed allocation, so one
    // byte is asked for instead.
    return std::malloc(size > 0 ? size : 1);
}

void* operator new(std::size_t size) {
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
