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
    // The entries that wait are moved up over those that have run, and the room left behind is given back
    // once, at the end: a frame in which thousands run costs each of them one move, not one per later entry.
    // The end comes also when a callback throws past its guard, so that the list stays whole.
    struct Pass {
        Procrastinator& procrastinator;
        const uint64_t shutdowns = procrastinator._shutdowns;
        size_t kept = 0;
        size_t examined = 0;

        ~Pass() {
            procrastinator._isTicking = false;
            // After a shutdown from a callback, what it scheduled after that is all there is.
            if (shutdowns == procrastinator._shutdowns) {
                // Those scheduled by the callbacks of this pass lie beyond, in their order.
                auto& list = procrastinator._delayedActions;
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept),
                           list.begin() + static_cast<std::ptrdiff_t>(examined));
            }
        }
    } pass{*this};
    _isTicking = true;
    const size_t ticked = _delayedActions.size();
    while (pass.examined < ticked && pass.shutdowns == _shutdowns) {
        DelayedAction& delayed = _delayedActions[pass.examined];
        ++pass.examined;
        delayed.TickUpdate();
        if (!delayed.IsExpired()) {
            if (pass.kept != pass.examined - 1) {
                _delayedActions[pass.kept] = std::move(delayed);
            }
            ++pass.kept;
            continue;
        }
        // Taken out before it runs, so that one that throws is not run again at every later tick.
        const DelayedAction expired = std::move(delayed);
        expired.ExecuteAction();
    }
}

void Procrastinator::Shutdown() {
    _delayedActions.clear();
    ++_shutdowns;
}

}  // namespace Tessark
