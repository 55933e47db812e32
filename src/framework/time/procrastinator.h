#pragma once

#include <cstdint>
#include <vector>

#include "framework/tessark.h"

namespace Tessark {

/// Runs callbacks later: after a delay in unscaled frame time, and never in the frame that scheduled them.
/// One cannot be cancelled, so it checks for itself whether its work is still wanted.
class Procrastinator final : public Object {
public:
    void Delay(Action action, float delayS = 0.0f);
    void TickUpdate();

    /// Drops everybody's pending callbacks.
    void Shutdown();

private:
    struct DelayedAction {
        Action action;
        int64_t firstFrame = 0;
        float timerS = 0.0f;
    };

    std::vector<DelayedAction> _delayedActions;
    /// How many entries the running tick looks at; those after them were scheduled during it.
    size_t _tickedCount = 0;
};

}  // namespace Tessark
