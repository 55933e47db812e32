#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

#include "engine/core/time_span.h"

namespace Engine {
class SteppedClock;
}

namespace Engine::Testing {

/// The far side of a wait made to stand still, as a disk, a peer or a thread does that stops answering: who
/// passes it is held until it opens. It opens as it goes, so that a test which fails leaves no thread held.
class Gate {
public:
    Gate() = default;
    ~Gate() { Open(); }
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    /// Holds the calling thread until the gate opens.
    void Pass();
    void Open();
    /// Waits until some thread stands at the gate. False if none came within `patience`.
    bool AwaitHeld(std::chrono::milliseconds patience);

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    bool _isOpen = false;
    int _held = 0;
};

/// Runs `wait` on this thread and tells whether it returned on its own within `patience`. Past that, another
/// thread calls `unstall`, which lets the wait's far side go on, so that a wait that would hang makes the
/// test fail rather than stop.
bool EndsWithin(std::chrono::milliseconds patience, const std::function<void()>& wait,
                const std::function<void()>& unstall);

/// `clock.Advance(span)`; when some worker keeps the clock waiting past its patience, every thread's stack is
/// printed before the error goes on, so that the failure shows where the worker is held.
void AdvanceShowingWhatHoldsIt(SteppedClock& clock, TimeSpan span);

/// `clock.WaitUntilIdle()`, printing every thread's stack when the wait runs out. It waits too for the jobs
/// that the loader thread holds when a test asks it to run them as late as can be.
bool WaitUntilIdleShowingWhatHoldsIt(SteppedClock& clock);

}  // namespace Engine::Testing
