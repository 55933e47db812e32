#pragma once

#include "engine/core/date_time.h"
#include "engine/core/time_span.h"

/// The one source of time, for every thread. It follows the machine's clocks unless a `SteppedClock` exists.
/// A thread that waits for time to pass is a `Worker`.
namespace Engine::Clock {

DateTime UtcNow();
DateTime LocalNow();

/// The time since the clock started. It never jumps, even when the date is set.
TimeSpan Elapsed();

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
