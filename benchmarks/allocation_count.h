#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

#include "support/allocation_count.h"

namespace Engine {

/// Times `work`, and reports how often it allocates each time.
template <class Work>
void MeasureWithAllocations(benchmark::State& state, Work work) {
    const std::int64_t before = AllocationCount();
    for ([[maybe_unused]] const auto iteration : state) {
        work();
    }
    const std::int64_t allocations = AllocationCount() - before;
    state.counters["allocations"] = {static_cast<double>(allocations), benchmark::Counter::kAvgIterations};
}

}  // namespace Engine
