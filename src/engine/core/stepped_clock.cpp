/*
 * Steps the shared clock by hand for as long as one object lives. The constructor switches the one
 * `ClockState` to stepped time and the destructor switches it back, and each method works on that
 * state under its mutex. `Advance` and `Suspend` first wait until no worker is awake, so that time
 * never moves under a worker in mid-task. Three readings are kept: the date, the elapsed time and
 * the awake time, and sleepers are due by the last.
 */
#include "engine/core/stepped_clock.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/clock_state.h"

namespace Engine {

using Detail::ClockState;

namespace {

// The wait lets go of `lock` while it blocks, so workers can take the mutex and report that they
// sleep. If none is awake, it returns at once.
void WaitForWorkers(ClockState& state, std::unique_lock<std::mutex>& lock,
                    std::chrono::milliseconds patience) {
    if (!state.calmed.wait_for(lock, patience, [&] { return state.awakeWorkers == 0; })) {
        throw std::runtime_error("A worker did not go back to sleep: " + state.AwakeNames());
    }
}

/// What sleepers are due at means nothing on the other clock, so they are woken early.
void SwitchClocks(ClockState& state, bool isStepped) {
    state.isStepped = isStepped;
    state.RouseDue(TimeSpan::Max());
}

}  // namespace

SteppedClock::SteppedClock(DateTime utcNow, std::chrono::milliseconds patience) : _patience(patience) {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    // Throwing here means that the destructor will not run, so the stepping already under way goes
    // on undisturbed.
    if (state.isStepped) {
        throw std::logic_error("The clock is being stepped already");
    }
    state.steppedElapsed = TimeSpan::Zero();
    state.steppedAwake = TimeSpan::Zero();
    state.steppedUtcNow = DateTime::FromTicks(utcNow.Ticks());
    SwitchClocks(state, true);
}

SteppedClock::~SteppedClock() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    SwitchClocks(state, false);
}

void SteppedClock::Advance(TimeSpan span) {
    if (span < TimeSpan::Zero()) {
        throw std::invalid_argument("Time cannot be stepped backwards");
    }
    ClockState& state = ClockState::Get();
    std::unique_lock lock(state.mutex);
    const TimeSpan end = state.steppedAwake + span;
    WaitForWorkers(state, lock, _patience);
    while (state.steppedAwake < end) {
        // With workers due at 3 s and 5 s, stepping from 0 to 10 s stops at 3, 5 and 10.
        // `FirstDue` is read afresh each time, since a roused worker may have gone back to sleep
        // until a new moment before `end`.
        const TimeSpan stop = std::min(state.FirstDue(), end);
        const TimeSpan step = stop - state.steppedAwake;
        state.steppedUtcNow += step;
        state.steppedElapsed += step;
        state.steppedAwake = stop;
        state.RouseDue(stop);
        WaitForWorkers(state, lock, _patience);
    }
}

void SteppedClock::Suspend(TimeSpan span) {
    if (span < TimeSpan::Zero()) {
        throw std::invalid_argument("A device cannot sleep for less than no time");
    }
    ClockState& state = ClockState::Get();
    std::unique_lock lock(state.mutex);
    WaitForWorkers(state, lock, _patience);
    // The awake time is left out on purpose: sleepers are due by it, so they stay exactly as far
    // from waking as before.
    state.steppedUtcNow += span;
    state.steppedElapsed += span;
}

void SteppedClock::SetUtcNow(DateTime utcNow) {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    state.steppedUtcNow = DateTime::FromTicks(utcNow.Ticks());
}

bool SteppedClock::WaitUntilIdle(std::chrono::milliseconds patience) {
    ClockState& state = ClockState::Get();
    std::unique_lock lock(state.mutex);
    return state.calmed.wait_for(lock, patience, [&] { return state.awakeWorkers + state.activities == 0; });
}

std::optional<TimeSpan> SteppedClock::UntilNextWake() const {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    const TimeSpan due = state.FirstDue();
    // Due moments are points on the awake time, hence the subtraction. `Max` marks that nobody is
    // due.
    return due == TimeSpan::Max() ? std::nullopt : std::optional(due - state.steppedAwake);
}

}  // namespace Engine
