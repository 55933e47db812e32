/*
 * Shows the friends as selectable rows and offers two priced invite buttons. SetData stores the
 * friends, sets the prices and selects the first friend by dispatching the same action that a
 * tapped row sends. HandleDispatchAction keeps the selection and enables the friend button, and
 * the click handlers turn a press into an action for the popup's controller. Registrations made in
 * ViewAssetLoaded are undone in ViewShuttingDown.
 */
#include "battle/squad/invite/battle_invite_friend_popup_view.h"

#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "home/model/alert_text_actions.h"
#include "home/widgets/player_profile_list_item.h"
#include "player/model/player_domain_controller.h"
#include "player/model/player_extensions.h"
#include "player/services/cost_controller.h"

namespace Taviolo {

REGISTER_VIEW(BattleInviteFriendPopupView);

void BattleInviteFriendPopupView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    const auto& fields = Fields();
    // The clicks go through the cost controller because both buttons carry a price. Each
    // registration here needs its Unregister in ViewShuttingDown.
    _costController->Register(fields.InviteFriendButton,
                              {this, &BattleInviteFriendPopupView::InviteFriendClicked});
    _costController->Register(fields.InviteClubButton,
                              {this, &BattleInviteFriendPopupView::InviteClubClicked});
    fields.FriendsScrollRect->Initialize<PlayerProfileSelectableListItem>(
        {this, &BattleInviteFriendPopupView::BindPlayer},
        {this, &BattleInviteFriendPopupView::InitializePlayer}, -1);
    _dispatchSystem->Register(this);
}

void BattleInviteFriendPopupView::ViewShuttingDown() {
    _dispatchSystem->Unregister(this);
    // The view can be shut down before its asset has supplied the fields, so what touches them is
    // skipped then.
    if (HasFields()) {
        const auto& fields = Fields();
        _costController->Unregister(fields.InviteFriendButton);
        _costController->Unregister(fields.InviteClubButton);
        fields.FriendsScrollRect->Shutdown();
    }
    APopupView::ViewShuttingDown();
}

void BattleInviteFriendPopupView::InitializePlayer(const Ref<PlayerProfileSelectableListItem>& row) {
    // The view names itself as the rows' owner; HandleDispatchAction compares that owner to tell
    // its own rows from those of other lists.
    row->Initialize(WidgetDependencies(), Ref<Object>(this));
}

void BattleInviteFriendPopupView::BindPlayer(const Ref<PlayerProfileSelectableListItem>& row, int index) {
    if (index >= 0 && index < std::ssize(_friends)) {
        row->SetData(_friends[static_cast<size_t>(index)]);
    }
}

void BattleInviteFriendPopupView::SetData(std::vector<Message<Serverproto::PlayerProfileSimple>> friends,
                                          const Gamedata::InventoryItem* entryCostItem, uint64_t entryCost) {
    const auto& fields = Fields();
    // Stored before the count is set, because BindPlayer reads _friends by index when rows are
    // bound.
    _friends = std::move(friends);
    fields.FriendsScrollRect->SetDataCount(static_cast<int>(_friends.size()), true);
    fields.NoFriendsLabel->GetSceneObject()->SetActive(_friends.empty());

    uint64_t amount = 0;
    uint64_t item = 0;
    // A price needs both an amount and an item. A cost of 50 without an item, or an item with a
    // cost of 0, leaves both values at 0 and loads no icon.
    if (entryCost != 0 && entryCostItem != nullptr) {
        amount = entryCost;
        item = entryCostItem->Id();
        AssetUtil::LoadTextureAssetIntoRawImages(
            Str(entryCostItem->Icon()), Ref<AssetRegistry>(_assetRegistry), 1.0f,
            {fields.InviteFriendButton->CostImage(), fields.InviteClubButton->CostImage()});
    }

    fields.InviteFriendButton->SetCost(amount, item);
    // Starts disabled and is enabled by the selection dispatched next. With no friends nothing is
    // dispatched and it stays disabled.
    fields.InviteFriendButton->SetInteractable(false);
    if (!_friends.empty()) {
        // Goes through the dispatch system and not straight to _selectedFriend, so that other
        // handlers of the action see the same selection as after a real tap. The view must already
        // be registered for this to reach it.
        _dispatchSystem->Dispatch(DPlayerProfileListItemAction{
            DPlayerProfileListItemAction::ActionType::Clicked, _friends.front(), Ref<Object>(this), 0});
    }
    fields.InviteClubButton->SetCost(amount, item);
    fields.InviteClubButton->SetInteractable(MayInviteClub());
}

bool BattleInviteFriendPopupView::MayInviteClub() const {
    const auto& player = _playerDc->Player();
    // A player who is not there yet counts as being in no club.
    return player && PlayerExtensions::IsInAnyClub(*player);
}

void BattleInviteFriendPopupView::SayWhy(std::string_view key) {
    _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize(key), DAlertTextViewConfig::Negative});
}

void BattleInviteFriendPopupView::HandleDispatchAction(DPlayerProfileListItemAction action) {
    if (action.OwnerIdentifier.Get() != this) {
        return;
    }
    _selectedFriend = action.Player;
    Fields().InviteFriendButton->SetInteractable(_selectedFriend != nullptr);
}

void BattleInviteFriendPopupView::InviteFriendClicked() {
    if (!_selectedFriend) {
        return SayWhy("COOP_INVITE_FRIEND_NONE");
    }
    _dispatchSystem->Dispatch(DBattleInviteFriendPopupViewAction{
        DBattleInviteFriendPopupViewAction::Type::InviteFriend, _selectedFriend});
}

void BattleInviteFriendPopupView::InviteClubClicked() {
    // Asked again at the press, since membership may have changed after SetData set the button.
    if (!MayInviteClub()) {
        return SayWhy("COOP_INVITE_CLUB_NONE");
    }
    _dispatchSystem->Dispatch(
        DBattleInviteFriendPopupViewAction{DBattleInviteFriendPopupViewAction::Type::InviteClub, nullptr});
}

}  // namespace Taviolo
