#pragma once

#include <functional>
#include <string>
#include <thread>

#include "engine/core/clock_state.h"
#include "engine/core/time_span.h"

namespace Engine {

/// A thread that does all of its waiting on `Clock`, so that a stepped clock can drive it and tell when it
/// has nothing left to do. Destroying the worker stops it and waits for its body to return, so declare it
/// after the members that the body uses. What the body throws is logged. Its name, at most 15 bytes, is its
/// thread's, and is what a stepped clock kept waiting by it says.
///
///     Worker _worker{"shop", [this](Worker& worker) {
///         while (worker.Sleep(STEP)) { Tick(); }
///     }};
class Worker {
public:
    Worker(std::string name, std::function<void(Worker&)> body);
    ~Worker();
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // For the body. Each returns false, at once, when the worker has been asked to stop.

    /// Sleeps for all of `span`, whatever `Wake` calls arrive.
    bool Sleep(TimeSpan span);

    /// Sleeps until `Wake` is called, or has been since the last wait, but no longer than `timeout`.
    bool WaitForWake(TimeSpan timeout = TimeSpan::Max());

    /// Lets every other thread of the app go first.
    static void LowerPriority();

    // For any thread.

    void Wake();
    void RequestStop();
    bool IsStopRequested() const;

    /// Whether the body has returned.
    bool IsFinished() const;

private:
    void Run(const std::function<void(Worker&)>& body);
    bool Wait(TimeSpan timeout, bool endsOnWake);

    // Guarded by the clock's lock.
    Detail::Sleeper _sleeper;
    bool _waitsForWake = false;
    bool _isWakePending = false;
    bool _isStopRequested = false;
    bool _isFinished = false;

    std::thread _thread;
};

}  // namespace Engine
