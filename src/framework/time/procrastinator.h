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
    /// One scheduled callback: it may run once its time has passed and its frame has ended.
    class DelayedAction {
    public:
        DelayedAction(Action action, float delayS);
        /// Counts the frame's unscaled time off the wait.
        void TickUpdate();
        bool IsExpired() const;
        void ExecuteAction() const;

    private:
        Action _action;
        /// The first frame in which it may run: the one after it was scheduled.
        int64_t _frameCount = 0;
        float _timer = 0.0f;
    };

    std::vector<DelayedAction> _delayedActions;
    /// Counts the shutdowns, so that a tick learns that one of its callbacks emptied the list.
    uint64_t _shutdowns = 0;
    /// A callback that ticks again finds the list in the middle of its walk, and waits for the next frame.
    bool _isTicking = false;
};

}  // namespace Tessark
