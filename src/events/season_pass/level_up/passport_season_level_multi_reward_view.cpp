/*
 * Lists one level's rewards and shows the details of the chosen one. SetRewards picks the level
 * and pass, and RewardAt reads both for the rows, the count and the details alike. A tap on a row
 * comes back through the dispatch system and leads to SelectItemIndex, which moves the highlight
 * and refills the details. Taps on the item or the buy button leave as actions for the controller
 * to carry out.
 */
#include "events/season_pass/level_up/passport_season_level_multi_reward_view.h"

#include "events/season_pass/model/passport_season_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/controls/cost_button.h"
#include "framework/input/ui_input_squish.h"
#include "framework/localization/localization_manager.h"
#include "framework/views/view_component.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/model/material_owner.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/inventory_item_util.h"
#include "player/widgets/item_owned_widget.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonLevelMultiRewardView);

void PassportSeasonLevelMultiRewardView::ViewAssetLoaded() {
    APopupView::ViewAssetLoaded();
    auto& fields = Fields();
    // Row taps arrive as dispatched actions, so without this registration HandleDispatchAction
    // would never hear of them.
    _dispatchSystem->Register(this);
    // Done before SelectItemIndex first has the same helper write an item's name to this label,
    // while it still has the template's colour.
    _inventoryItemUtil->CacheInitialColor(fields.ItemNameLabel);
    _itemOwnedWidget =
        New<ItemOwnedWidget>(fields.OwnedCountLabel, fields.CanBeUsedIndicator, WidgetDependencies());
    fields.RewardScrollList->Initialize<InventoryItemListItem>(
        {this, &PassportSeasonLevelMultiRewardView::BindRow},
        {this, &PassportSeasonLevelMultiRewardView::InitializeRow}, 0);
    fields.ItemButton->Clicked.Add({this, &PassportSeasonLevelMultiRewardView::ItemClicked});
    _costController->Register(fields.BuyLevelButton,
                              {this, &PassportSeasonLevelMultiRewardView::BuyLevelClicked});
}

// Stops the incoming actions first, then releases the widget, the buttons and the list, with the
// base class last.
void PassportSeasonLevelMultiRewardView::ViewShuttingDown() {
    auto& fields = Fields();
    _dispatchSystem->Unregister(this);
    _itemOwnedWidget = nullptr;
    _costController->Unregister(fields.BuyLevelButton);
    fields.ItemButton->Clicked.RemoveAllOf(this);
    fields.RewardScrollList->Shutdown();
    APopupView::ViewShuttingDown();
}

void PassportSeasonLevelMultiRewardView::InitializeRow(const Ref<InventoryItemListItem>& row) {
    // Each row names itself as its taps' owner: a level may give one item twice, and a tap chooses the row
    // that was tapped, not the first of its item.
    row->Initialize(WidgetDependencies(), Ref<Object>(row));
}

void PassportSeasonLevelMultiRewardView::BindRow(const Ref<InventoryItemListItem>& row, int index) {
    const Gamedata::ItemCount* reward = RewardAt(index);
    if (reward == nullptr) {
        return;
    }
    const Gamedata::InventoryItem* item = _gamedataDC->GetInventoryItem(reward->ItemId());
    row->SetItem(item, GetItemCount(index));
    // Applies the same rule as SelectItemIndex, so a row bound later, after scrolling, looks as it
    // would have if it had been there when the choice changed.
    row->SetChosen(index == _selectedIndex || !TakesATap(index));
}

bool PassportSeasonLevelMultiRewardView::TakesATap(int index) const {
    // A reward whose item the game data lacks has nothing to tell of it: its row only shows, standing as the
    // chosen one does, lit and deaf to a tap, which could name no row to choose.
    const Gamedata::ItemCount* reward = RewardAt(index);
    return reward != nullptr && _gamedataDC->GetInventoryItem(reward->ItemId()) != nullptr;
}

// The pass chooses one of the level's three lists. Null means no level or an index past the end,
// and callers treat it as "no reward".
const Gamedata::ItemCount* PassportSeasonLevelMultiRewardView::RewardAt(int index) const {
    if (_rewards == nullptr) {
        return nullptr;
    }
    switch (_typeOfRewards) {
        case PassportSeasonOwnershipLevel::Free:
            return List(_rewards->Free()).AtOrDefault(index);
        case PassportSeasonOwnershipLevel::Gold:
            return List(_rewards->Premium()).AtOrDefault(index);
        case PassportSeasonOwnershipLevel::Platinum:
            return List(_rewards->Platinum()).AtOrDefault(index);
    }
    return nullptr;
}

// Counts up to the first null, so the rows match what RewardAt can deliver: with three rewards,
// RewardAt(3) is null and the count is 3.
int PassportSeasonLevelMultiRewardView::RewardCount() const {
    int count = 0;
    while (RewardAt(count) != nullptr) {
        ++count;
    }
    return count;
}

int64_t PassportSeasonLevelMultiRewardView::GetItemCount(int index) const {
    // The game data's count is 32 bits unsigned: read as an int, a count past INT32_MAX showed below zero.
    const Gamedata::ItemCount* reward = RewardAt(index);
    return reward != nullptr ? int64_t{reward->Count()} : 0;
}

int PassportSeasonLevelMultiRewardView::FindIndexOfItemId(uint64_t itemId) const {
    for (int i = 0; const Gamedata::ItemCount* reward = RewardAt(i); ++i) {
        if (reward->ItemId() == itemId) {
            return i;
        }
    }
    return 0;
}

void PassportSeasonLevelMultiRewardView::SetRewards(PassportSeasonUtility::Season season,
                                                    PassportSeasonOwnershipLevel typeOfRewards,
                                                    int rewardIndex) {
    auto& fields = Fields();
    const auto& data = Require(season);
    // A level outside the season's rewards leaves this null, and the list then has no rows. It is
    // set together with the pass before the row count, which depends on both.
    _rewards = List(data.LevelRewards()).AtOrDefault(rewardIndex);
    _typeOfRewards = typeOfRewards;
    fields.RewardScrollList->SetDataCount(RewardCount(), true);
    SelectItemIndex(0);

    const int level = _passportSeasonUtility->GetPlayerPassportSeasonLevel(season);
    // Only the level right after the player's can be bought: at level 7 that is index 8, and index
    // 9 is still a future one.
    const bool isNext = rewardIndex == level + 1;
    // The free rewards count as held for everyone; gold and platinum each ask the utility about
    // their own pass.
    const bool held = typeOfRewards == PassportSeasonOwnershipLevel::Free ||
                      (typeOfRewards == PassportSeasonOwnershipLevel::Gold &&
                       _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()) ||
                      (typeOfRewards == PassportSeasonOwnershipLevel::Platinum &&
                       _passportSeasonUtility->IsPlayerPlatinumForCurrentPassportSeason());
    fields.BuyLevelContainer->SetActive(isNext && held);
    fields.CannotBuyLevelContainer->SetActive(!(isNext && held));
    if (isNext && held) {
        const auto& table = OrEmpty(_gamedataDC->Constants().PassportSeasonLevelTable());
        const uint64_t priceItemId = table.LevelPurchaseCostItem();
        // The price is stored under the level being bought, which here is the reward index itself.
        fields.BuyLevelButton->SetCost(List(table.LevelPurchaseCost()).AtOrDefault(rewardIndex), priceItemId);
        if (const auto* priceItem = _gamedataDC->GetInventoryItem(priceItemId)) {
            AssetUtil::LoadTextureAssetIntoRawImage(Str(priceItem->Icon()), _assetRegistry,
                                                    fields.BuyLevelButton->CostImage());
        }
        return;
    }
    const char* key = "PASSPORT_SEASON_MULTIREWARD_FUTURE_TIER";
    // The level that can be bought with the pass has returned above, so "already earned" only
    // covers levels reached. The next level without the pass lands here too, and names the missing
    // pass rather than the distance. Free is always held, so the last branch is platinum.
    if (rewardIndex <= level + 1) {
        if (held) {
            key = "PASSPORT_SEASON_MULTIREWARD_ALREADY_EARNED";
        } else if (typeOfRewards == PassportSeasonOwnershipLevel::Gold) {
            key = "PASSPORT_SEASON_MULTIREWARD_EARNED_TIER_NOT_PREMIUM";
        } else {
            key = "PASSPORT_SEASON_MULTIREWARD_EARNED_TIER_NOT_PLATINUM";
        }
    }
    fields.CannotBuyLevelLabel->SetText(_lm->Localize(key));
}

void PassportSeasonLevelMultiRewardView::SelectItemIndex(int index) {
    if (index == _selectedIndex) {
        return;
    }
    auto& fields = Fields();
    const auto rowAt = [&fields](int at) {
        // Gives null for a negative index, which stands for no choice yet, and for a row the list
        // can't supply.
        return at >= 0 ? Cast<InventoryItemListItem>(fields.RewardScrollList->GetItem(at)) : nullptr;
    };
    if (const Ref<InventoryItemListItem> was = rowAt(_selectedIndex)) {
        // The old row is reset before the index is overwritten. A row without a known item goes
        // back to its lit state, not to an unchosen one.
        was->SetChosen(!TakesATap(_selectedIndex));
    }
    _selectedIndex = index;
    if (const Ref<InventoryItemListItem> row = rowAt(index)) {
        fields.SelectedBorder->SetParent(row->GetTransform(), Keep::Local);
        row->SetChosen(true);
    }
    const Gamedata::ItemCount* reward = RewardAt(index);
    // The item can be null though the reward isn't: the description is then emptied, while the
    // owned count still gets the reward's item id.
    const auto* item = reward != nullptr ? _gamedataDC->GetInventoryItem(reward->ItemId()) : nullptr;
    _inventoryItemUtil->SetInventoryItemName(item, fields.ItemNameLabel);
    fields.ItemDescriptionLabel->SetText(item != nullptr ? _lm->Localize(Str(item->DescriptionKey())) : "");
    _itemOwnedWidget->SetData(reward != nullptr ? reward->ItemId() : 0);
    if (item != nullptr) {
        AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry, fields.ItemImage);
    }
    // The same lookup the controller makes on a tap, so the button only reacts when there is a
    // unit or spell to open. The press effect goes on and off with it.
    const bool interactable = MaterialOwnerOf(*_gamedataDC, item).has_value();
    fields.ItemButton->SetInteractable(interactable);
    if (const auto squish = fields.ItemButton->GetComponent<UiInputSquish>()) {
        squish->SetEnabled(interactable);
    }
}

void PassportSeasonLevelMultiRewardView::HandleDispatchAction(DInventoryItemListItemAction action) {
    const Ref<WrappedScrollRect>& list = Fields().RewardScrollList;
    for (int index = 0; index < list->DataCount(); ++index) {
        const Ref<WrappedScrollRectListItem> row = list->GetItem(index);
        // Compares the row object, not the item. An action whose owner is none of this list's rows
        // matches nothing and is ignored.
        if (row && action.OwnerIdentifier == Ref<Object>(row)) {
            SelectItemIndex(index);
            return;
        }
    }
}

void PassportSeasonLevelMultiRewardView::ItemClicked() {
    // Without a reward at the chosen index there is no item id to send, and the tap does nothing.
    if (const Gamedata::ItemCount* reward = RewardAt(_selectedIndex)) {
        _dispatchSystem->Dispatch(DPassportSeasonLevelMultiRewardViewAction{
            DPassportSeasonLevelMultiRewardViewAction::Type::Go, reward->ItemId()});
    }
}

void PassportSeasonLevelMultiRewardView::BuyLevelClicked() {
    // The item id is 0 because the controller handles this type before it looks at the id.
    _dispatchSystem->Dispatch(DPassportSeasonLevelMultiRewardViewAction{
        DPassportSeasonLevelMultiRewardViewAction::Type::BuyLevel, 0});
}

void PassportSeasonLevelMultiRewardView::TickUpdate() {
    if (HasFields()) {
        Fields().RewardScrollList->TickUpdate();
    }
}

}  // namespace Taviolo
