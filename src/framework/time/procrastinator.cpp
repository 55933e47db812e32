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
    _tickedCount = _delayedActions.size();
    for (size_t index = 0; index < _tickedCount;) {
        DelayedAction& delayed = _delayedActions[index];
        delayed.TickUpdate();
        if (!delayed.IsExpired()) {
            ++index;
            continue;
        }
        // Taken out before it runs, so that one that throws is not run again at every later tick.
        const DelayedAction expired = std::move(delayed);
        _delayedActions.erase(_delayedActions.begin() + index);
        --_tickedCount;
        expired.ExecuteAction();
    }
}

void Procrastinator::Shutdown() {
    _delayedActions.clear();
    _tickedCount = 0;
}

}  // namespace Tessark
