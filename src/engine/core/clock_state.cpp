#include "engine/core/clock_state.h"

#include <time.h>

#include <algorithm>

namespace Engine::Detail {

ClockState& ClockState::Get() {
    // Never destroyed, since other threads may still ask for the time while the process ends.
    static auto* state = new ClockState;
    return *state;
}

TimeSpan ClockState::SinceBoot() {
    timespec now{};
    // Without a clock that counts sleep, the one that does not is the best there is.
    if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) {
        clock_gettime(CLOCK_MONOTONIC, &now);
    }
    constexpr int64_t NANOSECONDS_PER_TICK = 1'000'000'000 / TimeSpan::TICKS_PER_SECOND;
    return TimeSpan::FromTicks(static_cast<int64_t>(now.tv_sec) * TimeSpan::TICKS_PER_SECOND +
                               static_cast<int64_t>(now.tv_nsec) / NANOSECONDS_PER_TICK);
}

TimeSpan ClockState::Elapsed() const {
    return isStepped ? steppedElapsed : SinceBoot() - bootStart;
}

TimeSpan ClockState::AwakeElapsed() const {
    if (isStepped) {
        return steppedAwake;
    }
    const auto elapsed = std::chrono::steady_clock::now() - realStart;
    return TimeSpan::FromTicks(std::chrono::duration_cast<TickDuration>(elapsed).count());
}

TimeSpan ClockState::FirstDue() const {
    TimeSpan first = TimeSpan::Max();
    for (const Sleeper* sleeper : sleepers) {
        first = std::min(first, sleeper->due);
    }
    return first;
}

void ClockState::Rouse(Sleeper& sleeper) {
    if (!sleeper.isAsleep) {
        return;
    }
    sleeper.isAsleep = false;
    std::erase(sleepers, &sleeper);
    ++awakeWorkers;
    sleeper.roused.notify_one();
}

void ClockState::RouseDue(TimeSpan elapsed) {
    // Rousing a sleeper takes it off the list.
    for (size_t index = 0; index < sleepers.size();) {
        Sleeper* sleeper = sleepers[index];
        if (sleeper->due <= elapsed && sleeper->due != TimeSpan::Max()) {
            Rouse(*sleeper);
        }
        if (index < sleepers.size() && sleepers[index] == sleeper) {
            ++index;
        }
    }
}

std::string ClockState::AwakeNames() const {
    std::string names;
    for (const Sleeper* worker : workers) {
        if (!worker->isAsleep) {
            names += (names.empty() ? "" : ", ") + worker->name;
        }
    }
    return names;
}

}  // namespace Engine::Detail
