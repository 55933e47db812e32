#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

/// How often this thread has called `operator new` so far. The programs that link the test support count
/// every allocation.
std::int64_t AllocationCount();

/// The largest that one allocation of this thread has been since the last call, which begins the next watch:
/// for a test that a reader never makes what its input only claims.
std::size_t TakeLargestAllocation();

/// While one lives, each allocation that this thread counts prints its stack, to find what allocates in a
/// frame that should not. Only the sanitizers' builds can print one; elsewhere this does nothing.
class AllocationStacks {
public:
    AllocationStacks();
    ~AllocationStacks();
    AllocationStacks(const AllocationStacks&) = delete;
    AllocationStacks& operator=(const AllocationStacks&) = delete;
};

/// While one lives, this thread's allocations go uncounted: a test's own instruments, which look at every
/// frame, allocate outside what the frame is held to.
class UncountedAllocations {
public:
    UncountedAllocations();
    ~UncountedAllocations();
    UncountedAllocations(const UncountedAllocations&) = delete;
    UncountedAllocations& operator=(const UncountedAllocations&) = delete;
};

}  // namespace Engine
