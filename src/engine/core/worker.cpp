/*
 * Runs a function on a thread of its own and lets it sleep, be woken and be told to stop. Workers
 * share the mutex of `ClockState`, which also lists them and counts those awake, so starting,
 * waiting and finishing each update that record under the lock. Stopping is cooperative: a request
 * ends the current wait, and the body has to return by itself.
 */
#include "engine/core/worker.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <utility>

#include "engine/core/errors.h"

namespace Engine {

using Detail::ClockState;

namespace {

/// A longer wait has no end, which also keeps it within what the machine's clock can count.
constexpr TimeSpan LONGEST_TIMED_WAIT = TimeSpan::FromDays(36'500);

/// Even a wait of nothing takes a moment, so that a worker which only yields cannot hold a stepped clock up.
constexpr TimeSpan SHORTEST_WAIT = TimeSpan::FromMilliseconds(1);

}  // namespace

Worker::Worker(std::string name, std::function<void(Worker&)> body) {
    // Linux refuses a thread name of more than 15 bytes and its terminator.
    constexpr size_t LONGEST_THREAD_NAME = 15;
    name.resize(std::min(name.size(), LONGEST_THREAD_NAME));
    ClockState& state = ClockState::Get();
    // Held until the worker is counted, so that a body which ends at once cannot take itself off
    // the list before it is on it.
    const std::lock_guard lock(state.mutex);
    _sleeper.name = std::move(name);
    _thread = std::thread([this, body = std::move(body)] { Run(body); });
    state.workers.push_back(&_sleeper);
    ++state.awakeWorkers;
}

Worker::~Worker() {
    RequestStop();
    // Blocks until the body returns, so a worker must not be destroyed from its own thread.
    _thread.join();
}

bool Worker::Sleep(TimeSpan span) {
    return Wait(span, false);
}

bool Worker::WaitForWake(TimeSpan timeout) {
    return Wait(timeout, true);
}

void Worker::LowerPriority() {
    constexpr int BELOW_NORMAL_NICENESS = 5;
    // On Linux a thread id limits this to the calling thread, so the body must make the call
    // itself.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), BELOW_NORMAL_NICENESS);
}

void Worker::Wake() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    // Remembered when nobody is waiting, so the next `WaitForWake` returns at once; several wakes
    // before it count as one. A plain `Sleep` goes on undisturbed.
    _isWakePending = true;
    if (_waitsForWake) {
        state.Rouse(_sleeper);
    }
}

void Worker::RequestStop() {
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    _isStopRequested = true;
    state.Rouse(_sleeper);
}

bool Worker::IsStopRequested() const {
    const std::lock_guard lock(ClockState::Get().mutex);
    return _isStopRequested;
}

bool Worker::IsFinished() const {
    const std::lock_guard lock(ClockState::Get().mutex);
    return _isFinished;
}

void Worker::Run(const std::function<void(Worker&)>& body) {
    pthread_setname_np(pthread_self(), _sleeper.name.c_str());
    Guarded([&] { body(*this); }, "worker thread " + _sleeper.name);
    ClockState& state = ClockState::Get();
    const std::lock_guard lock(state.mutex);
    std::erase(state.workers, &_sleeper);
    _isFinished = true;
    --state.awakeWorkers;
    state.calmed.notify_all();
}

bool Worker::Wait(TimeSpan timeout, bool endsOnWake) {
    ClockState& state = ClockState::Get();
    std::unique_lock lock(state.mutex);
    // A stop is tested first and leaves a pending wake unused.
    if (_isStopRequested || (endsOnWake && std::exchange(_isWakePending, false))) {
        return !_isStopRequested;
    }

    const bool isTimed = timeout <= LONGEST_TIMED_WAIT;
    _waitsForWake = endsOnWake;
    // A timeout of zero or less is due 1 ms from now.
    _sleeper.due = isTimed ? state.AwakeElapsed() + (timeout > TimeSpan::Zero() ? timeout : SHORTEST_WAIT)
                           : TimeSpan::Max();
    _sleeper.isAsleep = true;
    state.sleepers.push_back(&_sleeper);
    --state.awakeWorkers;
    // The bookkeeping must be complete by here, since the wait below releases the lock.
    state.calmed.notify_all();

    const auto isRoused = [this] { return !_sleeper.isAsleep; };
    // No time limit applies here, so the wait lasts until another thread rouses the sleeper.
    if (state.isStepped || !isTimed) {
        _sleeper.roused.wait(lock, isRoused);
    } else {
        _sleeper.roused.wait_until(lock, state.realStart + Detail::TickDuration(_sleeper.due.Ticks()),
                                   isRoused);
        // After a timeout the sleeper is still marked asleep, so the worker rouses itself.
        state.Rouse(_sleeper);
    }
    if (endsOnWake) {
        // Uses up a wake that arrived during the wait, which would otherwise end the next one too.
        _isWakePending = false;
    }
    // True after a timeout as well as a wake; false means only that a stop was requested.
    return !_isStopRequested;
}

}  // namespace Engine
