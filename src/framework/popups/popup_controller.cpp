/*
 * Runs a popup's life between the registry and its view. Initialize registers it for view actions,
 * and a back or close action for its own view leads to Close. Close itself only dispatches a
 * request; the registry answers that by calling Shutdown, which releases the view.
 */
#include "framework/popups/popup_controller.h"

#include "framework/dialogs/scrim_actions.h"
#include "framework/popups/popup_view.h"
#include "framework/states/game_state_machine.h"

namespace Tessark {

void APopupController::Initialize(const Ref<ITransitionContext>&, Action completed) {
    _isShutdown = false;
    _completed = std::move(completed);
    _dispatchSystem->Register(this);
}

void APopupController::Shutdown() {
    _isShutdown = true;
    _completed = nullptr;
    _dispatchSystem->Unregister(this);
    _viewController->Release(_view);
    _view = nullptr;
}

void APopupController::Close() {
    // Must come before the dispatch, whose handling can call Shutdown and leave the view null.
    ControllerClosing();
    _dispatchSystem->Dispatch(DPopupControllerAction{DPopupControllerAction::ActionType::Close, this});
}

void APopupController::HandleBackButton(const Ref<UI::AView>& view) {
    const Ref<UI::APopupView> popupView = Cast<UI::APopupView>(view);
    if (popupView && popupView == _view) {
        // Its close comes back as a `DPopupViewAction`, which calls `Close`.
        popupView->ClosePopupView();
        return;
    }
    Close();
}

void APopupController::EnterState(Type state, const Ref<GameStateTransitionContext>& context) {
    _gameStateMachine->EnterState(state, context, DShowScrimAction::ForStateChange());
}

void APopupController::HandleDispatchAction(UI::DViewAction action) {
    if (action.ActionType == UI::DViewAction::Type::Back && _view && action.View == _view) {
        HandleBackButton(action.View);
    }
}

void APopupController::HandleDispatchAction(UI::DPopupViewAction action) {
    if (action.ActionType == UI::DPopupViewAction::Type::Close && _view && action.View == _view) {
        Close();
    }
}

void APopupController::ViewLoadFailed() {
    // Copied because the dispatch can lead to Shutdown, which empties the member. If the close has
    // already ended the pending start, the registry's callback finds no entry and returns.
    const Action completed = _completed;
    // Without `ControllerClosing`, which may count on the view.
    _dispatchSystem->Dispatch(DPopupControllerAction{DPopupControllerAction::ActionType::Close, this});
    completed();
}

}  // namespace Tessark
