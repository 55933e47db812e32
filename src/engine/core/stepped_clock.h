#pragma once

#include <chrono>
#include <optional>

#include "engine/core/clock.h"

namespace Engine {

/// While one exists, `Clock` stands still and moves only when told to, with `Elapsed()` and `AwakeElapsed()`
/// starting from zero.
/// This is what makes tests of time-outs, countdowns and workers quick and repeatable.
class SteppedClock {
public:
    /// How long, in real time, to wait for other threads before giving up on them.
    static constexpr std::chrono::milliseconds PATIENCE{30'000};

    explicit SteppedClock(DateTime utcNow = DateTime(2030, 6, 12, 12),
                          std::chrono::milliseconds patience = PATIENCE);
    ~SteppedClock();
    SteppedClock(const SteppedClock&) = delete;
    SteppedClock& operator=(const SteppedClock&) = delete;

    /// Moves time on. It stops at each moment on the way at which a worker is due, until all workers sleep
    /// again, so they see every one of their steps. Throws, naming them, if some worker is not back asleep
    /// within the clock's patience.
    void Advance(TimeSpan span);

    /// The device sleeps for `span`, once every worker sleeps: the date and `Elapsed()` move on, while
    /// `AwakeElapsed()` stands still, and with it every worker, since nothing runs while a device sleeps.
    void Suspend(TimeSpan span);

    /// Sets the date, as the owner of a device might. `Elapsed()` and sleeping workers are not affected.
    void SetUtcNow(DateTime utcNow);

    /// Waits until every worker sleeps and no `Clock::Activity` is left. False if patience ran out first.
    bool WaitUntilIdle(std::chrono::milliseconds patience = PATIENCE);

    /// How long until the first sleeping worker is due, if any is.
    std::optional<TimeSpan> UntilNextWake() const;

private:
    const std::chrono::milliseconds _patience;
};

}  // namespace Engine
