#pragma once

#include <cstdint>

namespace Engine {

/// How often this thread has called `operator new` so far.
std::int64_t AllocationCount();

}  // namespace Engine
