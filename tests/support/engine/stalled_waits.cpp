#include "support/engine/stalled_waits.h"

#include <stdexcept>
#include <thread>

#include "engine/core/stepped_clock.h"
#include "engine/scene/loader_thread.h"
#include "support/engine/case_watchdog.h"

namespace Engine::Testing {

void Gate::Pass() {
    std::unique_lock lock(_mutex);
    ++_held;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _isOpen; });
    --_held;
}

void Gate::Open() {
    const std::lock_guard lock(_mutex);
    _isOpen = true;
    _changed.notify_all();
}

bool Gate::AwaitHeld(std::chrono::milliseconds patience) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, patience, [this] { return _held > 0; });
}

bool EndsWithin(std::chrono::milliseconds patience, const std::function<void()>& wait,
                const std::function<void()>& unstall) {
    std::mutex mutex;
    std::condition_variable ended;
    bool hasEnded = false;
    bool wasUnstalled = false;
    std::jthread watcher([&] {
        std::unique_lock lock(mutex);
        if (!ended.wait_for(lock, patience, [&] { return hasEnded; })) {
            wasUnstalled = true;
            lock.unlock();
            unstall();
        }
    });
    // Also when the wait throws, so that the watcher goes with it.
    const auto markEnded = [&] {
        {
            const std::lock_guard lock(mutex);
            hasEnded = true;
        }
        ended.notify_all();
    };
    try {
        wait();
    } catch (...) {
        markEnded();
        throw;
    }
    markEnded();
    watcher.join();
    return !wasUnstalled;
}

void AdvanceShowingWhatHoldsIt(SteppedClock& clock, TimeSpan span) {
    try {
        clock.Advance(span);
    } catch (const std::runtime_error&) {
        PrintEveryStack();
        throw;
    }
}

bool WaitUntilIdleShowingWhatHoldsIt(SteppedClock& clock) {
    // What the loader thread holds till the latest is work to be done as well: a frame loop that waits for
    // its workers between frames has the jobs of a frame run once the frame is over.
    const bool isHeld = LoaderThread::CurrentOrder() == LoaderThread::Order::AsLateAsCanBe;
    if ((!isHeld || LoaderThread::Finish()) && clock.WaitUntilIdle()) {
        return true;
    }
    PrintEveryStack();
    return false;
}

}  // namespace Engine::Testing
