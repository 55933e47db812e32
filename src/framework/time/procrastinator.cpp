#include "framework/time/procrastinator.h"

#include "framework/time/chronos.h"

namespace Tessark {

Procrastinator::DelayedAction::DelayedAction(Action action, float delayS)
    : _action(std::move(action)), _frameCount(Chronos::FrameCount() + 1), _timer(delayS) {}

void Procrastinator::DelayedAction::TickUpdate() {
    _timer -= Chronos::UnscaledDeltaTimeS();
}

bool Procrastinator::DelayedAction::IsExpired() const {
    return _timer <= 0.0f && Chronos::FrameCount() >= _frameCount;
}

void Procrastinator::DelayedAction::ExecuteAction() const {
    Guarded(_action, "a delayed action");
}

void Procrastinator::Delay(Action action, float delayS) {
    _delayedActions.emplace_back(std::move(action), delayS);
}

void Procrastinator::TickUpdate() {
    if (_isTicking) {
        return;
    }
    _isTicking = true;
    const uint64_t shutdowns = _shutdowns;
    // The entries that wait are moved up over those that have run, and the room left behind is given back
    // once, at the end: a frame in which thousands run costs each of them one move, not one per later entry.
    size_t kept = 0;
    const size_t ticked = _delayedActions.size();
    for (size_t index = 0; index < ticked; ++index) {
        DelayedAction& delayed = _delayedActions[index];
        delayed.TickUpdate();
        if (!delayed.IsExpired()) {
            if (kept != index) {
                _delayedActions[kept] = std::move(delayed);
            }
            ++kept;
            continue;
        }
        // Taken out before it runs, so that one that throws is not run again at every later tick.
        const DelayedAction expired = std::move(delayed);
        expired.ExecuteAction();
        if (shutdowns != _shutdowns) {
            // The list was emptied under the walk; what the callback scheduled after that stays.
            _isTicking = false;
            return;
        }
    }
    // Those scheduled by the callbacks of this pass lie beyond `ticked`, in their order.
    _delayedActions.erase(_delayedActions.begin() + static_cast<std::ptrdiff_t>(kept),
                          _delayedActions.begin() + static_cast<std::ptrdiff_t>(ticked));
    _isTicking = false;
}

void Procrastinator::Shutdown() {
    _delayedActions.clear();
    ++_shutdowns;
}

}  // namespace Tessark
