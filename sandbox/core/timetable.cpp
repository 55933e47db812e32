/*
 * Keeps work sorted by due time under one mutex, while a second, held as work runs, lets a stop
 * wait for it.
 */
#include "sandbox/core/timetable.h"

#include "engine/core/clock.h"
#include "engine/core/errors.h"

namespace Taviolo::Sandbox {

void Timetable::After(TimeSpan delay, std::function<void()> work) {
    const std::lock_guard lock(_mutex);
    _entries.emplace(Clock::AwakeElapsed() + delay, std::move(work));
    _worker.Wake();
}

void Timetable::Stop() {
    // Waits for running work to end, so work must not itself call `Stop`.
    const std::lock_guard running(_running);
    _worker.RequestStop();
}

void Timetable::Run(Worker& worker) {
    TimeSpan wait;
    do {
        const std::lock_guard running(_running);
        // `_mutex` is free again while the work runs, so work may add more.
        while (const std::function<void()> work = worker.IsStopRequested() ? nullptr : TakeDue(wait)) {
            Guarded(work, "sandbox");
        }
    } while (worker.WaitForWake(wait));
}

std::function<void()> Timetable::TakeDue(TimeSpan& wait) {
    const std::lock_guard lock(_mutex);
    // Due at 5 s with 3 s elapsed leaves a wait of 2 s.
    wait = _entries.empty() ? TimeSpan::Max() : _entries.begin()->first - Clock::AwakeElapsed();
    if (wait > TimeSpan::Zero()) {
        return nullptr;
    }
    return std::move(_entries.extract(_entries.begin()).mapped());
}

}  // namespace Taviolo::Sandbox
