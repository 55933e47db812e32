#pragma once

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

/// The one source of time, for every thread. It follows the machine's clocks unless a `SteppedClock` exists.
/// A thread that waits for time to pass is a `Worker`, and it waits on the awake clock.
namespace Engine::Clock {

DateTime UtcNow();
DateTime LocalNow();

/// The time since the clock started, counting the time for which the device slept. It never jumps when the
/// date is set. What stands for time passing in the world (the server's clock carried forward, how long a
/// request or a pause has lasted) is measured on it, so that it is right after the device wakes.
TimeSpan Elapsed();

/// The time for which the device has been awake since the clock started: the pace of frames and of workers'
/// steps, which must not make up at once for a sleep in which nothing ran.
TimeSpan AwakeElapsed();

/// How long the device has slept since the clock started: `Elapsed()` less `AwakeElapsed()`, read together.
TimeSpan Slept();

bool IsStepped();

/// Marks work that goes on outside the main thread and outside any `Worker`, such as bytes in transit, for as
/// long as it lives. `SteppedClock::WaitUntilIdle` waits for it. It may be moved to and end on any thread.
class Activity {
public:
    Activity();
    Activity(Activity&& other) noexcept;
    Activity& operator=(Activity&& other) noexcept;
    ~Activity();

    void End();

private:
    bool _isRunning = true;
};

}  // namespace Engine::Clock
