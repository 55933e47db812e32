/*
 * Shows the requests to join a club and passes a manager's answers on to the club service. A click
 * in a row becomes a DClubInviteListItemAction, which the controller turns into a call to
 * ClubServiceUtility. The list is not touched at that point: it is rebuilt from
 * ClubDomainController when an accepted, rejected or processed action arrives. Each rebuild hands
 * the view a fresh vector, from which the scroll list binds its rows.
 */
#include "social/club/invites/club_invite_management_popup_controller.h"

#include "engine/text/literal_text.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/player_domain_controller.h"
#include "social/club/model/club_actions.h"
#include "social/club/model/club_domain_controller.h"
#include "social/club/services/club_service_utility.h"

namespace Taviolo {

REGISTER_TYPE(ClubInviteManagementListItem);
REGISTER_VIEW(ClubInviteManagementPopupView);
REGISTER_TYPE(ClubInviteManagementPopupController);

void ClubInviteManagementListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                              const Ref<Object>&) {
    _dispatchSystem = dependencies->DispatchSystem();
    // Each row has an asset registry of its own, so Shutdown can unload this row's avatar without
    // touching other rows.
    _assetRegistry = dependencies->CreateNewSingleAssetRegistry();
    _approveButton->Clicked.Add({this, &ClubInviteManagementListItem::ApproveClicked});
    _rejectButton->Clicked.Add({this, &ClubInviteManagementListItem::RejectClicked});
}

void ClubInviteManagementListItem::Shutdown() {
    _approveButton->Clicked.Clear();
    _rejectButton->Clicked.Clear();
    if (_assetRegistry) {
        // The member is emptied before Unload runs, so a second Shutdown skips this step and a
        // later SetData loads no texture.
        std::exchange(_assetRegistry, nullptr)->Unload();
    }
}

void ClubInviteManagementListItem::SetData(const Message<Serverproto::ClubInvite>& invite,
                                           const Gamedata::InventoryItem* avatar) {
    _invite = invite;
    _playerName->SetText(LiteralText(invite->player_username()));
    TextUtil::SetNumber(_playerLevel, invite->player_level());
    // Set on every binding, in both directions, so that a row used again does not keep the
    // background of the player before.
    _vipBg->GetSceneObject()->SetActive(invite->show_player_vip_profile_bg());
    if (_assetRegistry) {
        // A missing avatar still goes to the loader, with an empty name, instead of hiding the
        // image.
        AssetUtil::LoadTextureAssetIntoRawImage(avatar != nullptr ? Str(avatar->Icon()) : std::string_view(),
                                                _assetRegistry, _playerAvatarImage);
    }
}

void ClubInviteManagementListItem::ApproveClicked() {
    // Does nothing until the row has both an invite and a dispatch system, that is, after
    // Initialize and SetData.
    if (_invite && _dispatchSystem) {
        _dispatchSystem->Dispatch(
            DClubInviteListItemAction{_invite, DClubInviteListItemAction::Type::Approve});
    }
}

void ClubInviteManagementListItem::RejectClicked() {
    if (_invite && _dispatchSystem) {
        _dispatchSystem->Dispatch(
            DClubInviteListItemAction{_invite, DClubInviteListItemAction::Type::Reject});
    }
}

void ClubInviteManagementPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    Fields().InvitesScrollRect->Initialize<ClubInviteManagementListItem>(
        {this, &ClubInviteManagementPopupView::BindItem},
        {this, &ClubInviteManagementPopupView::InitializeItem});
}

void ClubInviteManagementPopupView::ViewShuttingDown() {
    // The list goes down before the base class, the reverse of the order in ViewAssetLoaded.
    Fields().InvitesScrollRect->Shutdown();
    APopupView::ViewShuttingDown();
}

void ClubInviteManagementPopupView::SetInvites(std::shared_ptr<const Invites> invites) {
    // Null becomes an empty list, so the size and the rows can be read without a check. The vector
    // is stored before the count is set, because BindItem reads from it.
    _invites = invites ? std::move(invites) : std::make_shared<Invites>();
    Fields().InvitesScrollRect->SetDataCount(static_cast<int>(_invites->size()));
    Fields().EmptyLabel->GetSceneObject()->SetActive(_invites->empty());
}

void ClubInviteManagementPopupView::InitializeItem(const Ref<ClubInviteManagementListItem>& item) {
    item->Initialize(WidgetDependencies(), this);
}

void ClubInviteManagementPopupView::BindItem(const Ref<ClubInviteManagementListItem>& item, int index) {
    const auto& invite = At(*_invites, index);
    item->SetData(invite, _gamedataDc->GetInventoryItem(invite->player_avatar_id()));
}

void ClubInviteManagementPopupController::Initialize(const Ref<ITransitionContext>& context,
                                                     Action completed) {
    APopupController::Initialize(context, completed);
    // With a context of another type _club stays null, and rejected actions are then ignored until
    // an accepted action brings a club.
    if (const auto management = Cast<Context>(context)) {
        _club = management->Club;
    }
    // The rows are filled before completed runs, so the popup is reported ready with its content
    // in place.
    const auto loaded = [this, completed](const Ref<ClubInviteManagementPopupView>& view) {
        _view = view;
        SetInvites();
        completed();
    };
    LoadView<ClubInviteManagementPopupView>({this, loaded});
}

void ClubInviteManagementPopupController::SetInvites() {
    // Cleared before the player is looked up, so that without a player the popup shows an empty
    // list and not the earlier requests.
    _joinRequests->clear();
    const auto& player = _playerDc->Player();
    if (player) {
        for (const auto& request : _clubDc->GetClubJoinRequests(*player)) {
            _joinRequests->push_back(request);
        }
    }
    // Before the view has loaded only _joinRequests is filled; the load callback calls this method
    // again and then reaches the view.
    if (_view) {
        // The view keeps a copy, so that a later refresh does not change the rows under it.
        _view->SetInvites(std::make_shared<const ClubInviteManagementPopupView::Invites>(*_joinRequests));
    }
}

void ClubInviteManagementPopupController::HandleDispatchAction(DClubInviteListItemAction action) {
    if (!action.Invite) {
        return;
    }
    // Lets the service ask whether this popup has shut down by the time its request ends.
    const Predicate silence{this, &ClubInviteManagementPopupController::IsShutdown};
    // Every type other than Approve takes the reject branch, so a new enumerator would reject
    // unless it gets a case of its own.
    if (action.ActionType == DClubInviteListItemAction::Type::Approve) {
        _clubServiceUtility->ApproveInvite(action.Invite, silence, nullptr,
                                           "CLUB_INVITE_REQUEST_APPROVE_FAILED_ERROR");
    } else {
        _clubServiceUtility->RejectInvite(action.Invite, silence, nullptr,
                                          "CLUB_INVITE_REQUEST_REJECT_FAILED_ERROR");
    }
}

void ClubInviteManagementPopupController::HandleDispatchAction(DClubInviteAcceptedAction action) {
    // An action without a club keeps the known one, which GetCurrentContext and the check for
    // rejected invites rely on.
    if (action.Club) {
        _club = action.Club;
    }
    SetInvites();
}

void ClubInviteManagementPopupController::HandleDispatchAction(DClubInviteRejectedAction action) {
    // Only a rejection for the club of this popup rebuilds the list. If _club has the id "a", an
    // invite with club_id "b" changes nothing.
    if (action.Invite && _club && action.Invite->club_id() == _club->id()) {
        SetInvites();
    }
}

void ClubInviteManagementPopupController::HandleDispatchAction(DClubInvitesProcessedAction) {
    SetInvites();
}

}  // namespace Taviolo
