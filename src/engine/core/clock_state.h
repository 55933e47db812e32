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

    TimeSpan Elapsed() const;

    /// When the first sleeper is due; `TimeSpan::Max()` if none is.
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

    const std::chrono::steady_clock::time_point realStart = std::chrono::steady_clock::now();
    bool isStepped = false;
    TimeSpan steppedElapsed;
    DateTime steppedUtcNow;
};

}  // namespace Engine::Detail
