#include "engine/core/exit_deadline.h"

#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/clock_state.h"

namespace Engine {
namespace {

/// The workers whose bodies have not returned, and the bytes still on their way, which the network's threads
/// carry. A thread stuck with the clock's lock leaves them unknown: the deadline must not wait for it either.
std::string StillRunning() {
    Detail::ClockState& state = Detail::ClockState::Get();
    const std::unique_lock lock(state.mutex, std::try_to_lock);
    if (!lock.owns_lock()) {
        return "threads that cannot be told";
    }
    std::string names;
    for (const Detail::Sleeper* worker : state.workers) {
        names += (names.empty() ? "" : ", ") + worker->name;
    }
    std::string running = names.empty() ? "no worker" : "the workers " + names;
    if (state.activities > 0) {
        running += " and " + std::to_string(state.activities) +
                   (state.activities == 1 ? " transfer on its way" : " transfers on their way");
    }
    return running;
}

}  // namespace

ExitDeadline::ExitDeadline(std::chrono::milliseconds patience)
    : _watcher([this, patience] { Watch(patience); }) {}

ExitDeadline::~ExitDeadline() {
    {
        const std::lock_guard lock(_mutex);
        _hasEnded = true;
    }
    _ended.notify_all();
    _watcher.join();
}

void ExitDeadline::Watch(std::chrono::milliseconds patience) {
    pthread_setname_np(pthread_self(), "exit deadline");
    std::unique_lock lock(_mutex);
    if (_ended.wait_for(lock, patience, [this] { return _hasEnded; })) {
        return;
    }
    // Written straight to the error stream: the log's own lock may be what a stuck thread holds.
    const std::string told = "The program's end has waited " + std::to_string(patience.count()) +
                             " ms; it ends now, with " + StillRunning() + " still running\n";
    std::fputs(told.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(EXIT_CODE);
}

}  // namespace Engine
