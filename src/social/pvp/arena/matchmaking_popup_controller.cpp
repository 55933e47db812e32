/*
 * Opens the matchmaking popup with the text its context carries, and turns attempts to close it
 * into requests to cancel. The view only dispatches the request and stays on screen; the
 * controller closes the popup once a DSquadSelectMatchmakingAction arrives.
 */
#include "social/pvp/arena/matchmaking_popup_controller.h"

#include "social/pvp/arena/matchmaking_popup_view.h"

namespace Taviolo {

REGISTER_TYPE(MatchmakingPopupController);
REGISTER_VIEW(MatchmakingPopupView);

void MatchmakingPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    const auto matchmaking = Cast<Context>(context);
    // The cast gives null for a context of another type. That path still calls completed, so that
    // whoever waits for the opening is not left waiting.
    if (!matchmaking) {
        LogError("Invalid context provided to MatchmakingPopupController");
        Close();
        completed();
        return;
    }
    LoadView<MatchmakingPopupView>({this, [matchmaking, completed](const Ref<MatchmakingPopupView>& view) {
                                        view->SetLabel(matchmaking->MatchmakingText);
                                        completed();
                                    }});
}

void MatchmakingPopupController::HandleDispatchAction(DSquadSelectMatchmakingAction) {
    Close();
}

void MatchmakingPopupView::SetLabel(const std::string& text) {
    Fields().Label->SetText(text);
}

void MatchmakingPopupView::RequestCancel() {
    _dispatchSystem->Dispatch(
        DMatchmakingPopupViewAction{DMatchmakingPopupViewAction::Type::CancelMatchmaking});
    // The button is an optional field, hence the check; once disabled it cannot send the request a
    // second time.
    if (Fields().CancelButton) {
        Fields().CancelButton->SetInteractable(false);
    }
}

void MatchmakingPopupView::ProcessBackButton() {
    RequestCancel();
}

void MatchmakingPopupView::ClosePopupView() {
    RequestCancel();
}

}  // namespace Taviolo
