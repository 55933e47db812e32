/*
 * Answers questions about time from the shared ClockState, under its mutex, and counts running
 * activities there. While the state is stepped, its set times replace the machine's clocks. Each
 * Activity carries a flag that says whether it still holds one count, so moving or ending it keeps
 * the total right.
 */
#include "engine/core/clock.h"

#include <utility>

#include "engine/core/clock_state.h"

namespace Engine::Clock {

using Detail::ClockState;

DateTime UtcNow() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    if (state.isStepped) {
        return state.steppedUtcNow;
    }
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    return DateTime::UnixEpoch() +
           TimeSpan::FromTicks(std::chrono::duration_cast<Detail::TickDuration>(sinceEpoch).count());
}

DateTime LocalNow() {
    return UtcNow().ToLocalTime();
}

TimeSpan Elapsed() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    return state.Elapsed();
}

TimeSpan AwakeElapsed() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    return state.AwakeElapsed();
}

TimeSpan Slept() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    // The state's own methods are used because the free Elapsed() would lock the same
    // non-recursive mutex again. One lock covers both reads, so no step falls between them.
    return state.Elapsed() - state.AwakeElapsed();
}

bool IsStepped() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    return state.isStepped;
}

Activity::Activity() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    ++state.activities;
}

Activity::Activity(Activity&& other) noexcept : _isRunning(std::exchange(other._isRunning, false)) {}

Activity& Activity::operator=(Activity&& other) noexcept {
    // The flag is taken before End() so that a self-move keeps its count: End() finds false, then
    // the flag is put back.
    const bool isRunning = std::exchange(other._isRunning, false);
    End();
    _isRunning = isRunning;
    return *this;
}

Activity::~Activity() {
    End();
}

void Activity::End() {
    // A second call, or one on a moved-from object, changes nothing.
    if (!std::exchange(_isRunning, false)) {
        return;
    }
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    --state.activities;
    state.calmed.notify_all();
}

}  // namespace Engine::Clock
