#pragma once

#include <functional>
#include <map>
#include <mutex>

#include "engine/core/time_span.h"
#include "engine/core/worker.h"
#include "framework/tessark.h"

namespace Taviolo::Sandbox {

/// Runs work when the engine's clock says that it is due, on a thread of its own. Any thread may add.
class Timetable {
public:
    void After(TimeSpan delay, std::function<void()> work);
    /// Returns once no work runs, and none ever will.
    void Stop();

private:
    void Run(Worker& worker);
    /// Empty when nothing is due; `wait` then says for how long.
    std::function<void()> TakeDue(TimeSpan& wait);

    std::mutex _mutex;
    std::mutex _running;
    std::multimap<TimeSpan, std::function<void()>> _entries;
    Worker _worker{"timetable", [this](Worker& worker) { Run(worker); }};
};

}  // namespace Taviolo::Sandbox
