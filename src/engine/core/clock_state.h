#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/date_time.h"

namespace Engine::Detail {

using TickDuration = std::chrono::duration<int64_t, std::ratio<1, TimeSpan::TICKS_PER_SECOND>>;

/// A worker's place on the clock.
struct Sleeper {
    /// What the worker is for, as it is named when one keeps the clock waiting.
    std::string name;
    bool isAsleep = false;
    TimeSpan due = TimeSpan::Max();
    std::condition_variable roused;
};

/// What `Clock`, `SteppedClock` and `Worker` share. Everything in it is used under `mutex`.
struct ClockState {
    static ClockState& Get();
    /// The machine's time since it started, with its sleeps.
    static TimeSpan SinceBoot();

    /// Counts the time for which the device slept.
    TimeSpan Elapsed() const;
    /// Counts only the time for which the device was awake. Sleepers are due by it.
    TimeSpan AwakeElapsed() const;

    /// When the first sleeper is due on the awake clock; `TimeSpan::Max()` if none is.
    TimeSpan FirstDue() const;

    /// A sleeper counts as awake from here on, before its thread has run, so that no one sees a false idle.
    void Rouse(Sleeper& sleeper);
    void RouseDue(TimeSpan elapsed);

    /// The names of the workers that are awake, for a message.
    std::string AwakeNames() const;

    std::mutex mutex;
    std::condition_variable calmed;
    std::vector<Sleeper*> sleepers;
    /// Every worker whose body has not returned, asleep or not.
    std::vector<const Sleeper*> workers;
    int awakeWorkers = 0;
    int activities = 0;

    /// The machine's clock that stops while the device sleeps, and the one that runs on.
    const std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    const TimeSpan bootStart = SinceBoot();
    bool isStepped = false;
    TimeSpan steppedElapsed;
    TimeSpan steppedAwake;
    DateTime steppedUtcNow;
};

}  // namespace Engine::Detail
