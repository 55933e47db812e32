#pragma once

#include <cstdint>

namespace Engine {

/// How often this thread has called `operator new` so far. The programs that link the test support count
/// every allocation.
std::int64_t AllocationCount();

}  // namespace Engine
