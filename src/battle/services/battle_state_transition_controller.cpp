#include "battle/services/battle_state_transition_controller.h"

#include "battle/transitions/battle_state_transition_view.h"

namespace Taviolo {

void BattleStateTransitionController::LoadAssets(Action finished) {
    const auto keepView = [this, finished](const Ref<BattleStateTransitionView>& view) {
        _transitionView = view;
        finished();
    };
    _viewController->Load<BattleStateTransitionView>(
        {this, keepView}, {this, &BattleStateTransitionController::IsShutdown}, false, nullptr, finished);
}

void BattleStateTransitionController::ReleaseAssets() {
    _viewController->Release(std::exchange(_transitionView, nullptr));
    _dispatchSystem->Unregister(this);
}

void BattleStateTransitionController::Shutdown() {
    _isShutdown = true;
    _pendingGameState.reset();
    _pendingTransitionContext = nullptr;
    _pendingScrim.Release();
    _shownCallback = nullptr;
    ReleaseAssets();
}

void BattleStateTransitionController::EnterState(Type state, const Ref<ITransitionContext>& context) {
    _pendingGameState = state;
    _pendingTransitionContext = context;
    _pendingScrim.Take(_dispatchSystem.Get());
    Cover();
}

void BattleStateTransitionController::Show(Action shown) {
    // A change of screen that the cover is already on its way for still happens, as when a wave's exit film
    // asks for the cover just after the player has retreated. One whose cover has gone is stale.
    if (!_transitionView || !_transitionView->IsShowing()) {
        _pendingGameState.reset();
        _pendingTransitionContext = nullptr;
        _pendingScrim.Release();
    }
    _shownCallback = shown;
    Cover();
}

void BattleStateTransitionController::Cover() {
    if (!_transitionView) {
        Covered();
        return;
    }
    _dispatchSystem->Register(this);
    _transitionView->Cover();
}

void BattleStateTransitionController::Covered() {
    const Ref<ITransitionContext> context = std::exchange(_pendingTransitionContext, nullptr);
    if (const std::optional<Type> pending = std::exchange(_pendingGameState, std::nullopt)) {
        _gameStateMachine->EnterState(*pending, context);
    }
    _pendingScrim.Release();
    _shownCallback.CallOnce();
}

void BattleStateTransitionController::HandleDispatchAction(DBattleStateTransitionViewAction action) {
    // The versus screen's cover slides too, and its arrival covers nothing that waits for this one.
    if (action.View != _transitionView) {
        return;
    }
    if (action.ActionType == DBattleStateTransitionViewAction::Type::ShowCompleted) {
        Covered();
    }
}

void BattleStateTransitionController::HandleDispatchAction(DGameStateStartedAction) {
    Uncover();
}

void BattleStateTransitionController::Uncover() {
    if (!_transitionView || !_transitionView->IsShowing()) {
        return;
    }
    // What waits for the cover has not begun to load, so the request is somebody else's.
    if (_transitionView->IsSlidingIn() && (_pendingGameState || _shownCallback)) {
        return;
    }
    _transitionView->Hide();
    _dispatchSystem->Unregister(this);
}

}  // namespace Taviolo
