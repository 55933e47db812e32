/*
 * Fills one tier's row with its guaranteed rewards and its chest, and opens a popup with the
 * chest's contents. Initialize clones a fixed pool of reward items, and each SetData call reuses
 * that pool and keeps a copy of the tier's data for the later tap on the chest. Shutdown destroys
 * the pool and releases the services, so the row needs Initialize again before more data.
 */
#include "events/raid/details/raid_reward_list_item.h"

#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/item_details/loot_table_info_popup_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(RaidRewardListItem);

void RaidRewardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                                    const Ref<GamedataDomainController>& gamedataDC) {
    _gamedataDC = gamedataDC;
    _dispatchSystem = dependencies->DispatchSystem();
    _lm = dependencies->LocManager();
    // The serialized item serves just as the template for the clones, so it stays hidden itself.
    EngineUtil::SetActive(_rewardListItem, false);
    // Meant to run once per Shutdown: it appends to the pool and adds a click handler without
    // clearing earlier ones.
    for (int32_t i = 0; i < _maxRewardsToShow; ++i) {
        const Ref<InventoryItemListItem> copy = Clone(_rewardListItem, _rewardListItemParent);
        copy->Initialize(dependencies, Ref<Object>(this));
        _inventoryItemListItemInstances.push_back(copy);
    }
    _chestIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    _chestButton->Clicked.Add({this, &RaidRewardListItem::ShowChestContents});
}

void RaidRewardListItem::SetData(const RaidRewardInfo& rewardInfo) {
    _rewardInfo = rewardInfo;
    _rewardListItemParent->GetSceneObject()->SetActive(!rewardInfo.GuaranteedRewards.empty());
    // Walks the pool, not the rewards, so that clones left from a longer list are hidden. With a
    // pool of 3, one reward hides the last two clones, and five rewards show the first three. A
    // reward whose item is not found in the game data leaves its own clone hidden.
    for (size_t i = 0; i < _inventoryItemListItemInstances.size(); ++i) {
        const Ref<InventoryItemListItem>& copy = _inventoryItemListItemInstances[i];
        const Gamedata::InventoryItem* item =
            i < rewardInfo.GuaranteedRewards.size()
                ? _gamedataDC->GetInventoryItem(rewardInfo.GuaranteedRewards[i].item_id())
                : nullptr;
        EngineUtil::SetActive(copy, item != nullptr);
        if (item != nullptr) {
            copy->SetItem(item, rewardInfo.GuaranteedRewards[i]);
            copy->ShowChanceIcon(false);
        }
    }
    if (rewardInfo.SmallIconPath.empty()) {
        _chestObject->SetActive(false);
    } else {
        _chestObject->SetActive(true);
        // Last among its siblings, the chest comes after the reward items in the layout.
        _chestObject->GetTransform()->SetAsLastSibling();
        AssetUtil::LoadTextureAssetIntoRawImage(rewardInfo.SmallIconPath, _chestIconRegistry, _chestImage,
                                                1.0f);
    }
    // A tier without a title key is numbered from 1 for the player: TierNumber 0 passes 1 to the
    // text.
    const std::string tierTitle = rewardInfo.TierTitle.empty()
                                      ? _lm->Localize("RAID_TIER_N", rewardInfo.TierNumber + 1)
                                      : _lm->Localize(rewardInfo.TierTitle);
    _tierTitle->SetText(tierTitle);
    // The chest is named by its own key or else by the tier's finished title, and the suffix text
    // is then built around that name. The result is kept because the popup needs it on a later
    // tap.
    const std::string chest =
        rewardInfo.RewardChestTitleKey.empty() ? tierTitle : _lm->Localize(rewardInfo.RewardChestTitleKey);
    _chestTitle = _lm->Localize("RAID_CHEST_SUFFIX", chest);
}

void RaidRewardListItem::ShowChestContents() {
    // Until SetData has run there is no chest to describe, so a tap does nothing.
    if (!_rewardInfo || !_dispatchSystem) {
        return;
    }
    std::vector<Message<Serverproto::ItemCountRange>> items;
    // The popup gets its own copies of the ranges, so it does not depend on this row, which may be
    // given another tier meanwhile.
    for (const auto& range : _rewardInfo->ChestRewards) {
        items.push_back(CopyMessage(range));
    }
    _dispatchSystem->Dispatch(
        DPopupRequestAction{TypeOf<LootTableInfoPopupController>(),
                            New<LootTableInfoPopupController::ChestInfoContext>(std::move(items), _chestTitle,
                                                                                _rewardInfo->LargeIconPath)});
}

void RaidRewardListItem::Shutdown() {
    // Each clone is shut down while its scene object still exists, and destroyed after that.
    for (const auto& copy : _inventoryItemListItemInstances) {
        copy->Shutdown();
        copy->GetSceneObject()->Destroy();
    }
    _inventoryItemListItemInstances.clear();
    _chestButton->Clicked.RemoveAllOf(this);
    _gamedataDC = nullptr;
    _lm = nullptr;
    if (_chestIconRegistry) {
        _chestIconRegistry->Unload();
    }
    // The base class goes last, once this row's own items, handler and icon are released.
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
