#include "framework/time/procrastinator.h"

#include "framework/time/chronos.h"

namespace Tessark {

void Procrastinator::Delay(Action action, float delayS) {
    _delayedActions.push_back({std::move(action), Chronos::FrameCount() + 1, delayS});
}

void Procrastinator::TickUpdate() {
    _tickedCount = _delayedActions.size();
    for (size_t index = 0; index < _tickedCount;) {
        DelayedAction& delayed = _delayedActions[index];
        delayed.timerS -= Chronos::UnscaledDeltaTimeS();
        if (delayed.timerS > 0.0f || Chronos::FrameCount() < delayed.firstFrame) {
            ++index;
            continue;
        }
        // Taken out before it runs, so that one that throws is not run again at every later tick.
        const Action action = std::move(delayed.action);
        _delayedActions.erase(_delayedActions.begin() + index);
        --_tickedCount;
        Guarded(action, "a delayed action");
    }
}

void Procrastinator::Shutdown() {
    _delayedActions.clear();
    _tickedCount = 0;
}

}  // namespace Tessark
