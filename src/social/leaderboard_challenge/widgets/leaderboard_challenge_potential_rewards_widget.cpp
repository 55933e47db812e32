/*
 * Shows the rewards of one rank band as a row of item tiles with a title, a rank image and an
 * overflow count, and can open a popup with the full list. SetData keeps a copy of the rewards and
 * the title, which ShowRewardDetails later hands to the popup.
 */
#include "social/leaderboard_challenge/widgets/leaderboard_challenge_potential_rewards_widget.h"

#include "engine/scene/scene_object.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/views/widget_dependency_container.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/widgets/player_rank_sprite_lookup.h"
#include "player/item_details/item_count_info_popup_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(LeaderboardChallengePotentialRewardsWidget);

void LeaderboardChallengePotentialRewardsWidget::Initialize(
    const Ref<WidgetDependencyContainer>& dependencies) {
    _gamedataDC = dependencies->Resolve<GamedataDomainController>();
    _locManager = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    for (const Ref<InventoryItemListItem>& item : _items) {
        item->Initialize(dependencies, this);
    }
}

void LeaderboardChallengePotentialRewardsWidget::Shutdown() {
    for (const Ref<InventoryItemListItem>& item : _items) {
        item->Shutdown();
    }
    _dispatch = nullptr;
}

// Tiles are filled from the front of the list, and those past its end are hidden. Initialize has
// to come first, as it supplies the game data and localization used here.
void LeaderboardChallengePotentialRewardsWidget::SetData(int rank, const ItemCounts& items) {
    _rewards = items;
    const int count = static_cast<int>(_rewards.size());
    for (int slot = 0; slot < static_cast<int>(_items.size()); ++slot) {
        const Ref<InventoryItemListItem>& tile = _items[static_cast<size_t>(slot)];
        const bool shown = slot < count;
        tile->GetSceneObject()->SetActive(shown);
        const Message<Serverproto::ItemCount>& item = shown ? _rewards[static_cast<size_t>(slot)] : nullptr;
        if (item) {
            tile->SetItem(_gamedataDC->GetInventoryItem(item->item_id(), false), *item);
        }
    }
    // The index counts from 0 but the title and sprite count from 1, so band 0 reads as rank 1.
    _titleText = _locManager->Localize("LC_RANK_REWARDS", rank + 1);
    _title->SetText(_titleText);
    _rankImage->SetSprite(_spriteLookup ? _spriteLookup->GetRankSprite(rank + 1) : nullptr);
    // The scale is written for every band, so a widget that showed the first one goes back to 1
    // when it is given another.
    const float scale = rank == 0 ? _rank1Scale : 1.0f;
    _rankImage->GetTransform()->SetLocalScale({scale, scale, scale});
    if (_moreItems) {
        // With 6 rewards and 4 tiles the label gets 2; with 4 or fewer rewards the overflow is
        // hidden.
        const int surplus = count - static_cast<int>(_items.size());
        _moreItems->SetActive(surplus > 0);
        if (surplus > 0 && _moreItemsLabel) {
            _moreItemsLabel->SetText(_locManager->Localize("STORE_ITEM_CONTENT_PREVIEW_OVERFLOW", surplus));
        }
    }
}

// The popup gets every reward, including those that had no tile. The dispatch system is null
// before Initialize and after Shutdown, and a call then does nothing.
void LeaderboardChallengePotentialRewardsWidget::ShowRewardDetails() {
    if (_dispatch) {
        _dispatch->Dispatch(DPopupRequestAction{
            .PopupControllerType = TypeOf<ItemCountInfoPopupController>(),
            .Context = New<ItemCountInfoPopupController::TransitionContext>(_rewards, _titleText)});
    }
}

}  // namespace Taviolo
