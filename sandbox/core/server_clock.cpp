/*
 * Adds a shared offset, held as atomic ticks, to the engine's clock, so one thread may read while
 * another sets it.
 */
#include "sandbox/core/server_clock.h"

#include <atomic>

#include "engine/core/clock.h"

namespace Taviolo::Sandbox::ServerClock {

namespace {

std::atomic<int64_t> s_apartTicks{0};

}  // namespace

DateTime UtcNow() {
    return Engine::Clock::UtcNow() + Apart();
}

void SetApart(TimeSpan apart) {
    s_apartTicks = apart.Ticks();
}

TimeSpan Apart() {
    return TimeSpan::FromTicks(s_apartTicks);
}

}  // namespace Taviolo::Sandbox::ServerClock
