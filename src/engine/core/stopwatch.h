#pragma once

#include <optional>

#include "engine/core/clock.h"

namespace Engine {

/// Adds up the time for which it runs. It is made stopped, at zero.
class Stopwatch {
public:
    void Start() { _startedAt = _startedAt.value_or(Clock::Elapsed()); }

    void Stop() {
        _counted = Elapsed();
        _startedAt.reset();
    }

    void Restart() {
        _counted = {};
        _startedAt = Clock::Elapsed();
    }

    TimeSpan Elapsed() const { return _startedAt ? _counted + (Clock::Elapsed() - *_startedAt) : _counted; }

private:
    TimeSpan _counted;
    std::optional<TimeSpan> _startedAt;
};

}  // namespace Engine
