/*
 * Shows one invitation and carries out what the player chooses. The view sends two kinds of
 * action: accept and decline travel without data, as the controller takes the invite from its
 * context, while the links carry the id they lead to. Accepting and declining go through
 * ClubServiceUtility, whereas the links enter another game state directly. The popup closes when a
 * rejected action arrives, not at the click.
 */
#include "social/club/invites/club_invite_popup_controller.h"

#include "engine/text/literal_text.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "home/profile/player_profile_game_state.h"
#include "social/club/model/club_actions.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_VIEW(ClubInvitePopupView);
REGISTER_TYPE(ClubInvitePopupController);

void ClubInvitePopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    fields.AcceptButton->Clicked.Add({this, &ClubInvitePopupView::AcceptInvite});
    fields.DeclineButton->Clicked.Add({this, &ClubInvitePopupView::DeclineInvite});
    fields.ViewClubButton->Clicked.Add({this, &ClubInvitePopupView::ViewClub});
    fields.ViewPlayerButton->Clicked.Add({this, &ClubInvitePopupView::ViewPlayer});
}

void ClubInvitePopupView::ViewShuttingDown() {
    const auto& fields = Fields();
    fields.AcceptButton->Clicked.Clear();
    fields.DeclineButton->Clicked.Clear();
    fields.ViewClubButton->Clicked.Clear();
    fields.ViewPlayerButton->Clicked.Clear();
    APopupView::ViewShuttingDown();
}

void ClubInvitePopupView::SetData(const Message<Serverproto::ClubInvite>& invite) {
    // Stored even when null, which turns the two link buttons off: ViewPlayer and ViewClub test
    // it. The labels then keep their earlier text.
    _invite = invite;
    if (!invite) {
        return;
    }
    Fields().BodyLabel->SetText(_lm->Localize("CLUB_INVITE_POPUP_TEXT", LiteralText(invite->club_name()),
                                              LiteralText(invite->sender_username())));
    Fields().ReceivedDateLabel->SetText(Chronos::FromServerTimestampS(invite->timestamp()).ToString("d"));
}

void ClubInvitePopupView::AcceptInvite() {
    // Sent without checking _invite; the controller drops the action when its context has no
    // invite.
    _dispatchSystem->Dispatch(DClubInvitePopupViewAction{DClubInvitePopupViewAction::Type::Accept});
}

void ClubInvitePopupView::DeclineInvite() {
    _dispatchSystem->Dispatch(DClubInvitePopupViewAction{DClubInvitePopupViewAction::Type::Decline});
}

void ClubInvitePopupView::ViewPlayer() {
    // The link needs the sender's id from the invite, so without an invite the click has no
    // effect.
    if (_invite) {
        _dispatchSystem->Dispatch(DClubInvitePopupViewNavigateAction{
            DClubInvitePopupViewNavigateAction::Type::Player, _invite->sender_id()});
    }
}

void ClubInvitePopupView::ViewClub() {
    if (_invite) {
        _dispatchSystem->Dispatch(DClubInvitePopupViewNavigateAction{
            DClubInvitePopupViewNavigateAction::Type::Club, _invite->club_id()});
    }
}

void ClubInvitePopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // Null for a context of another type. The popup still opens then, but its view gets no invite
    // and the answers are ignored.
    _context = Cast<Context>(context);
    // Data goes into the view before completed runs, so the popup is not reported ready with
    // unfilled labels.
    const auto loaded = [this, completed](const Ref<ClubInvitePopupView>& view) {
        _view = view;
        _view->SetData(_context ? _context->Invite : nullptr);
        completed();
    };
    LoadView<ClubInvitePopupView>({this, loaded});
}

void ClubInvitePopupController::HandleDispatchAction(DClubInvitePopupViewAction action) {
    if (!_context || !_context->Invite) {
        return;
    }
    // Gives the service a way to see that the popup has shut down while a request was still
    // running.
    const Predicate silence{this, &ClubInvitePopupController::IsShutdown};
    // Everything but Accept counts as a decline. The error key passed along differs between the
    // two, so each failure has its own message.
    if (action.ActionType == DClubInvitePopupViewAction::Type::Accept) {
        _clubServiceUtility->ApproveInvite(_context->Invite, silence, nullptr,
                                           "CLUB_INVITES_APPROVE_FAILED_ERROR");
    } else {
        _clubServiceUtility->RejectInvite(_context->Invite, silence, nullptr,
                                          "CLUB_INVITES_REJECT_FAILED_ERROR");
    }
}

void ClubInvitePopupController::HandleDispatchAction(DClubInviteAcceptedAction) {}

void ClubInvitePopupController::HandleDispatchAction(DClubInviteRejectedAction) {
    // Closing here keeps the popup open after a decline whose request fails and brings no rejected
    // action.
    Close();
}

void ClubInvitePopupController::HandleDispatchAction(DClubInvitePopupViewNavigateAction action) {
    // The type decides how the id is read: for Club it is a club's id and opens that club's page
    // in default order, otherwise it is a player's id and opens a profile.
    if (action.ActionType == DClubInvitePopupViewNavigateAction::Type::Club) {
        EnterState<SocialGameState>(
            New<SocialGameState::ClubHubContext>(action.ClubOrPlayerId, ClubHubRosterSortMode::Default));
    } else {
        EnterState<PlayerProfileGameState>(
            New<PlayerProfileGameState::RemotePlayerTransitionContext>(action.ClubOrPlayerId));
    }
}

}  // namespace Taviolo
