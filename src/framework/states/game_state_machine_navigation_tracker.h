#pragma once

#include <vector>

#include "framework/states/game_state_envelope.h"

namespace Tessark {

class DispatchSystem;
class GameStateMachine;
class GameStateRoles;
class Procrastinator;

/// The back action across screens: a history of the states that the player has left.
class GameStateMachineNavigationTracker final : public Object {
public:
    void Initialize();
    void Shutdown();

    void ClearHistory() { _history.clear(); }
    bool GetHasPreviousState() const { return !_history.empty(); }

    /// An empty envelope when there is no history.
    DGameStateEnvelope GetPreviousState() const;
    /// Whether the way back passes a visit of the state.
    bool HasVisited(Type stateType) const;

    /// Goes back one step, or home when there is no history. Nothing happens while a state is being left.
    void NavigateBack();

    /// Goes back to the latest visit of the state, with its saved context unless one is given; with `delay`,
    /// in the next frame. A state that was never visited is entered on an empty history.
    void NavigateBackTo(Type stateType, const Ref<GameStateTransitionContext>& context = nullptr,
                        bool delay = false);

    template <class T>
    void NavigateBackTo(const Ref<GameStateTransitionContext>& context = nullptr, bool delay = false) {
        NavigateBackTo(TypeOf<T>(), context, delay);
    }

private:
    bool IsRefused() const;
    void HandleStateExiting(const Ref<AGameState>& state);
    void HandleStateEntering(const Ref<AGameState>& state, const Ref<ITransitionContext>& context);
    void EnterState(const DGameStateEnvelope& history, const Ref<GameStateTransitionContext>& context);

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<GameStateMachine> _gameStateMachine{this};
    Inject<Procrastinator> _procrastinator{this};
    Inject<GameStateRoles> _roles{this};

    /// Oldest first.
    std::vector<DGameStateEnvelope> _history;
    bool _ignoreNextExit = false;
};

}  // namespace Tessark
