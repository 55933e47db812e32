/*
 * Runs the popup that puts the player into a club picked by the server. The view turns its button
 * into an Accept action, and the controller answers with AutoJoinAnyClub. The popup closes when
 * DPlayerClubChangedAction reports a club, and the hub of that club is entered next.
 */
#include "social/club/list/club_auto_join_popup_controller.h"

#include "framework/dialogs/scrim_actions.h"
#include "player/model/player_actions.h"
#include "social/club/list/club_list_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_VIEW(ClubAutoJoinPopupView);
REGISTER_TYPE(ClubAutoJoinPopupController);

void ClubAutoJoinPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().JoinButton->Clicked.Add({this, [this] {
                                          _dispatchSystem->Dispatch(DClubAutoJoinPopupViewAction{
                                              DClubAutoJoinPopupViewAction::Type::Accept});
                                      }});
    Fields().ConfirmLabel->SetText(_lm->Localize("BUTTON_CONFIRM"));
}

void ClubAutoJoinPopupView::ViewShuttingDown() {
    Fields().JoinButton->Clicked.Clear();
    APopupView::ViewShuttingDown();
}

void ClubAutoJoinPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    LoadView<ClubAutoJoinPopupView>({this, [completed](const Ref<ClubAutoJoinPopupView>&) { completed(); }});
}

void ClubAutoJoinPopupController::HandleDispatchAction(DClubAutoJoinPopupViewAction action) {
    if (action.ActionType == DClubAutoJoinPopupViewAction::Type::Accept) {
        // No callback is passed, because the change of club arrives as an action of its own.
        // IsShutdown goes along so that the service can tell when this popup is gone.
        _clubServiceUtility->AutoJoinAnyClub({this, &ClubAutoJoinPopupController::IsShutdown}, nullptr);
    }
}

void ClubAutoJoinPopupController::HandleDispatchAction(DPlayerClubChangedAction action) {
    // A change to no club is not a join, so the popup stays open.
    if (!action.Club) {
        return;
    }
    Close();
    EnterState<SocialGameState>(
        New<SocialGameState::ClubHubContext>(action.Club, ClubHubRosterSortMode::Default));
}

}  // namespace Taviolo
