/*
 * Lists the player's pending club invitations together with the join requests the player has sent.
 * The view tells the two apart by the sender and lets each row show the matching text and buttons.
 * Clicks come back as DClubInvitesListItemClickedAction, and the controller opens the popup,
 * enters the club's page or cancels the request. Several club actions lead to the same full
 * refresh, while a change of the player's own club leaves the list for that club's page.
 */
#include "social/club/invites/club_invites_list_controller.h"

#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "social/club/invites/club_invite_popup_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/services/club_service_utility.h"
#include "social/hub/social_game_state.h"

namespace Taviolo {

REGISTER_TYPE(ClubInvitesListItem);
REGISTER_VIEW(ClubInvitesListView);
REGISTER_TYPE(ClubInvitesListController);

void ClubInvitesListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    // One registry per row, so that a row can unload its icon alone.
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _viewInviteButton->Clicked.Add({this, &ClubInvitesListItem::ViewInviteClicked});
    _viewClubButton->Clicked.Add({this, &ClubInvitesListItem::ViewClubClicked});
    _cancelRequestButton->Clicked.Add({this, &ClubInvitesListItem::CancelInviteClicked});
}

void ClubInvitesListItem::Shutdown() {
    _viewInviteButton->Clicked.Clear();
    _viewClubButton->Clicked.Clear();
    _cancelRequestButton->Clicked.Clear();
    if (_assetRegistry) {
        // Taking the registry out of the member first means that a repeated Shutdown has nothing
        // left to unload.
        std::exchange(_assetRegistry, nullptr)->Unload();
    }
}

void ClubInvitesListItem::SetData(const Message<Serverproto::ClubInvite>& invite, int dataIndex,
                                  const Gamedata::InventoryItem* avatar, bool isJoinRequest) {
    _invite = invite;
    // Needs _lm, so Initialize must run before the first SetData. Unlike the registry, it is used
    // here without a check.
    _clubNameLabel->SetText(_lm->Localize(isJoinRequest ? "CLUB_INVITES_LIST_OUTGOING_INVITE_FORMAT"
                                                        : "CLUB_INVITES_LIST_INCOMING_INVITE_FORMAT",
                                          LiteralText(invite->club_name())));
    // Switched on every binding, so an icon hidden for one invite comes back for the next that has
    // an avatar.
    _icon->GetSceneObject()->SetActive(avatar != nullptr);
    if (avatar != nullptr && _assetRegistry) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(avatar->Icon()), _assetRegistry, _icon);
    }
    // Rows alternate by their place in the data: index 0 gets _evenBgColor, 1 gets _oddBgColor, 2
    // the even colour again.
    _background->SetColor(dataIndex % 2 == 1 ? _oddBgColor : _evenBgColor);
    // Exactly one of the two button groups is active: cancelling is offered for the player's own
    // request, the other group for an invitation.
    _incomingButtonsRoot->SetActive(!isJoinRequest);
    _outgoingButtonsRoot->SetActive(isJoinRequest);
}

// The shared end of the three click handlers. It sends nothing while the row has no invite or no
// dispatch system.
void ClubInvitesListItem::Report(DClubInvitesListItemClickedAction::Type type) {
    if (_invite && _dispatchSystem) {
        _dispatchSystem->Dispatch(DClubInvitesListItemClickedAction{type, _invite});
    }
}

void ClubInvitesListItem::ViewInviteClicked() {
    Report(DClubInvitesListItemClickedAction::Type::ViewInvite);
}

void ClubInvitesListItem::ViewClubClicked() {
    Report(DClubInvitesListItemClickedAction::Type::ViewClub);
}

void ClubInvitesListItem::CancelInviteClicked() {
    Report(DClubInvitesListItemClickedAction::Type::CancelInvite);
}

void ClubInvitesListView::ViewAssetLoaded() {
    Fields().InvitesScrollRect->Initialize<ClubInvitesListItem>(
        {this, &ClubInvitesListView::BindInvitesListItem},
        {this, &ClubInvitesListView::InitializeInvitesListItem});
}

void ClubInvitesListView::ViewShuttingDown() {
    Fields().InvitesScrollRect->Shutdown();
}

void ClubInvitesListView::SetData(std::vector<Message<Serverproto::ClubInvite>> invites) {
    // The vector is moved in before the count is set, because the list binds its rows from
    // _invites.
    _invites = std::move(invites);
    Fields().InvitesScrollRect->SetDataCount(static_cast<int>(_invites.size()));
    Fields().NoInvitesLabel->GetSceneObject()->SetActive(_invites.empty());
}

void ClubInvitesListView::InitializeInvitesListItem(const Ref<ClubInvitesListItem>& item) {
    item->Initialize(WidgetDependencies());
}

void ClubInvitesListView::BindInvitesListItem(const Ref<ClubInvitesListItem>& item, int index) {
    const auto& invite = At(_invites, index);
    item->SetData(invite, index, _gamedataDc->GetInventoryItem(invite->club_avatar_id()),
                  invite->sender_id() == _playerDc->Record().id());
}

void ClubInvitesListController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The order matters: RefreshInviteList does nothing until _view is set, and the list is filled
    // before the feature is reported as initialized. The context is captured by value because
    // FeatureInitializeFinish needs it after Initialize has returned.
    const auto loaded = [this, context](const Ref<ClubInvitesListView>& view) {
        _view = view;
        RefreshInviteList();
        FeatureInitializeFinish(context);
        _dispatchSystem->Dispatch(DSocialControllerInitialized{});
    };
    LoadAndRegisterView<ClubInvitesListView>({this, loaded});
}

void ClubInvitesListController::RefreshInviteList() {
    // Actions can arrive before the view has loaded. Dropping them here loses nothing, since the
    // load callback reads the pending invites itself.
    if (_view) {
        // Replaces the whole list, so the callers need not know which invite changed.
        _view->SetData(_clubDc->GetPendingClubInvites(_playerDc->Record().id()));
    }
}

Ref<GameStateTransitionContext> ClubInvitesListController::CreateContext() {
    return New<SocialGameState::InvitesContext>();
}

void ClubInvitesListController::HandleDispatchAction(DClubInvitesListItemClickedAction action) {
    if (!action.Invite) {
        return;
    }
    // Each case returns on its own. The cases cover the three types a row can report, and there is
    // no default for a further one.
    switch (action.ActionType) {
        case DClubInvitesListItemClickedAction::Type::ViewInvite:
            // Opens the invitation on top of the list by type and context; the popup then handles
            // accepting and declining by itself.
            _dispatchSystem->Dispatch(DPopupRequestAction{
                TypeOf<ClubInvitePopupController>(), New<ClubInvitePopupController::Context>(action.Invite)});
            return;
        case DClubInvitesListItemClickedAction::Type::ViewClub:
            EnterState<SocialGameState>(New<SocialGameState::ClubHubContext>(action.Invite->club_id(),
                                                                             ClubHubRosterSortMode::Default));
            return;
        case DClubInvitesListItemClickedAction::Type::CancelInvite:
            // Cancels by club id, not by invite. The row is not removed here; it goes when a later
            // action refreshes the list.
            _clubServiceUtility->CancelJoinClub(action.Invite->club_id(),
                                                {this, &ClubInvitesListController::IsShutdown}, nullptr);
            return;
    }
}

void ClubInvitesListController::HandleDispatchAction(DClubInviteAcceptedAction) {
    RefreshInviteList();
}

void ClubInvitesListController::HandleDispatchAction(DClubInviteRejectedAction) {
    RefreshInviteList();
}

// Covers requests to join, which appear in this list as outgoing rows.
void ClubInvitesListController::HandleDispatchAction(DClubJoinRequestAction) {
    RefreshInviteList();
}

void ClubInvitesListController::HandleDispatchAction(DClubInvitesProcessedAction) {
    RefreshInviteList();
}

void ClubInvitesListController::HandleDispatchAction(DPlayerClubChangedAction action) {
    // Moves on to the page of the player's new club. A change to no club, as after leaving one,
    // keeps the list open and does not refresh it.
    if (action.Club) {
        EnterState<SocialGameState>(
            New<SocialGameState::ClubHubContext>(action.Club, ClubHubRosterSortMode::Default));
    }
}

}  // namespace Taviolo
