#include "framework/states/game_state_machine_navigation_tracker.h"

#include <algorithm>

#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_roles.h"
#include "framework/time/procrastinator.h"

namespace Tessark {
namespace {

using Tracker = GameStateMachineNavigationTracker;

Type KindOf(const Ref<ITransitionContext>& context) {
    return context ? context->GetType() : Type();
}

}  // namespace

void Tracker::Initialize() {
    Shutdown();
    _gameStateMachine->StateEntering.Add({Weak{this}, &Tracker::HandleStateEntering});
    _gameStateMachine->StateExiting.Add({Weak{this}, &Tracker::HandleStateExiting});
}

void Tracker::Shutdown() {
    ClearHistory();
    _gameStateMachine->StateEntering.RemoveAllOf(this);
    _gameStateMachine->StateExiting.RemoveAllOf(this);
}

DGameStateEnvelope Tracker::GetPreviousState() const {
    return _history.empty() ? DGameStateEnvelope{} : _history.back();
}

bool Tracker::HasVisited(Type stateType) const {
    return std::ranges::any_of(
        _history, [stateType](const DGameStateEnvelope& visit) { return visit.StateType == stateType; });
}

void Tracker::NavigateBack() {
    if (IsRefused()) {
        return;
    }
    if (_history.empty()) {
        EnterState({_roles->Home}, nullptr);
        return;
    }
    const DGameStateEnvelope previous = _history.back();
    _history.pop_back();
    EnterState(previous, nullptr);
}

void Tracker::NavigateBackTo(Type stateType, const Ref<GameStateTransitionContext>& context, bool delay) {
    if (delay) {
        _procrastinator->Delay({this, [this, stateType, context] { NavigateBackTo(stateType, context); }});
        return;
    }
    if (IsRefused()) {
        return;
    }
    while (!_history.empty()) {
        const DGameStateEnvelope visit = _history.back();
        _history.pop_back();
        if (visit.StateType == stateType) {
            EnterState(visit, context);
            return;
        }
    }
    EnterState({stateType, context}, context);
}

// The machine refuses every request while a state is being left. A back request then would still take
// its entries from the history and leave the next exit unrecorded, so that a second press of back before
// the first has left its screen would lose screens from the way back. Such a request changes nothing.
bool Tracker::IsRefused() const {
    return _gameStateMachine->IsExiting();
}

void Tracker::HandleStateExiting(const Ref<AGameState>& state) {
    if (!std::exchange(_ignoreNextExit, false) && state->CanBeNavigatedBackInto()) {
        _history.push_back(DGameStateEnvelope::FromExisting(*state));
    }
}

void Tracker::HandleStateEntering(const Ref<AGameState>& state, const Ref<ITransitionContext>& context) {
    const DGameStateEnvelope last = GetPreviousState();
    if (last.StateType != state->GetType()) {
        return;
    }
    if (!last.EvaluateContextForStateHistory || KindOf(last.Context) == KindOf(context)) {
        _history.pop_back();
    }
}

void Tracker::EnterState(const DGameStateEnvelope& history, const Ref<GameStateTransitionContext>& context) {
    _ignoreNextExit = true;
    _gameStateMachine->EnterState(history.StateType, context ? context : history.Context,
                                  DShowScrimAction::ForStateChange());
    // An entry that the machine refused (a locked feature, a state it cannot make) leaves the player where
    // they are, and the next exit of that screen is theirs to record. One that waits for the entering state
    // to finish still leaves its screen later.
    if (!_gameStateMachine->IsTransitioning()) {
        _ignoreNextExit = false;
    }
}

}  // namespace Tessark
