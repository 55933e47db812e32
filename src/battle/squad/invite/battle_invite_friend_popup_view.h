#pragma once

#include <vector>

#include "battle/model/squad_select_actions.h"
#include "framework/controls/cost_button.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "gamedata/tables.h"
#include "home/model/player_row_actions.h"
#include "proto/serverproto.h"

namespace Taviolo {

class CostController;
class PlayerDomainController;
class PlayerProfileSelectableListItem;

/// The player's friends to choose one from, and the two priced buttons that invite the chosen friend or the
/// whole club to a co-op battle.
class BattleInviteFriendPopupView final : public APopupView, public Handles<DPlayerProfileListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, FriendsScrollRect);
        SERIALIZED(Ref<CostButton>, InviteFriendButton);
        SERIALIZED(Ref<CostButton>, InviteClubButton);
        /// Says that there is no friend to invite, in the list's place while it has none.
        SERIALIZED(Ref<Label>, NoFriendsLabel);
    };

    /// Lists the friends, prices both buttons with the entry cost and selects the first friend.
    void SetData(std::vector<Message<Serverproto::PlayerProfileSimple>> friends,
                 const Gamedata::InventoryItem* entryCostItem, uint64_t entryCost);

    void InviteFriendClicked();
    void InviteClubClicked();

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DPlayerProfileListItemAction action) override;

    /// Each button is greyed where it has no one to invite, and its tap says so.
    bool MayInviteClub() const;
    void SayWhy(std::string_view key);

    void InitializePlayer(const Ref<PlayerProfileSelectableListItem>& row);
    void BindPlayer(const Ref<PlayerProfileSelectableListItem>& row, int index);

    Inject<CostController> _costController{this};
    Inject<PlayerDomainController> _playerDc{this};
    std::vector<Message<Serverproto::PlayerProfileSimple>> _friends;
    Message<Serverproto::PlayerProfileSimple> _selectedFriend;
};

}  // namespace Taviolo
