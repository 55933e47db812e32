#pragma once

#include "battle/model/battle_actions.h"
#include "framework/assets/asset_dependent_lifecycle_object.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dialogs/scrim_hold.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/states/game_state_machine.h"
#include "framework/views/view_controller.h"

namespace Taviolo {

class BattleStateTransitionView;

/// The loading screen through which battles are entered and left. It stays until the screen entered behind it
/// has started (`DGameStateStartedAction`), or, over a change of the battle's stage, until `Uncover`.
class BattleStateTransitionController final
    : public Object,
      public IAssetDependentLifecycleObject,
      public Handles<DBattleStateTransitionViewAction, DGameStateStartedAction> {
public:
    void Initialize(Action finished) override { LoadAssets(finished); }
    void Shutdown() override;
    void LoadAssets(Action finished) override;
    void ReleaseAssets() override;
    bool IsShutdown() const { return _isShutdown; }

    /// Enters the state once the screen is covered. `TState` may be forward-declared.
    template <class TState>
    void EnterState(const Ref<ITransitionContext>& context = nullptr) {
        EnterState(TypeOf<TState>(), context);
    }
    void EnterState(Type state, const Ref<ITransitionContext>& context);
    /// Calls back once the screen is covered.
    void Show(Action shown);
    /// Slides the cover away, unless what waits for it has not begun to load.
    void Uncover();

private:
    void HandleDispatchAction(DBattleStateTransitionViewAction action) override;
    void HandleDispatchAction(DGameStateStartedAction action) override;

    void Cover();
    void Covered();

    Inject<DispatchSystem> _dispatchSystem{this};
    Inject<ViewController> _viewController{this};
    Inject<GameStateMachine> _gameStateMachine{this};

    Ref<BattleStateTransitionView> _transitionView;
    std::optional<Type> _pendingGameState;
    Ref<ITransitionContext> _pendingTransitionContext;
    /// Holds the player's taps from the request until the machine covers the change that it asks for.
    ScrimHold _pendingScrim;
    Action _shownCallback;
    bool _isShutdown = false;
};

}  // namespace Taviolo
