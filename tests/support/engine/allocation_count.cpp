#include "support/allocation_count.h"

#include <cstdlib>
#include <new>

#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

thread_local std::int64_t s_count = 0;

}  // namespace

std::int64_t Engine::AllocationCount() {
    return s_count;
}

#if defined(__SANITIZE_THREAD__) || __has_feature(thread_sanitizer)

// ThreadSanitizer keeps `operator new` for itself, so its hook counts instead: it sees the allocations of
// `malloc` as well.
namespace {

void CountAllocation(const volatile void*, std::size_t) {
    ++s_count;
}

const bool s_isHooked = __sanitizer_install_malloc_and_free_hooks(&CountAllocation, nullptr) != 0;

}  // namespace

#else

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++s_count;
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

#endif
