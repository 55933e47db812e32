/*
 * Shows one arena league as a row with a fixed set of reward slots. Initialize clones the slots
 * once from a template, SetData refills them through RankRewardSlots::Fill on each bind, and
 * Shutdown destroys them. Since a row can be bound again for another league, SetData writes every
 * part of it each time, including the parts that have nothing to show.
 */
#include "social/pvp/rewards/pvp_rank_reward_list_item.h"

#include "engine/scene/scene_object.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/text_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_TYPE(PvpRankRewardListItem);

void RankRewardSlots::Fill(const std::vector<Ref<InventoryItemListItem>>& slots,
                           const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& rewards,
                           const GamedataDomainController& gamedataDc, const Ref<Transform>& parent) {
    for (size_t i = 0; i < slots.size(); ++i) {
        const Ref<InventoryItemListItem>& slot = slots[i];
        // The index is unsigned and the reward count signed, so std::cmp_less compares them by
        // value without a conversion. Past the last reward the item is null, as it is for an item
        // that the game data doesn't know.
        const Gamedata::InventoryItem* item =
            std::cmp_less(i, rewards.size())
                ? gamedataDc.GetInventoryItem(rewards.Get(static_cast<int>(i)).item_id(), true)
                : nullptr;
        if (item == nullptr) {
            // An unknown item leaves its own slot hidden and doesn't move later rewards up: known,
            // unknown, known shows slots 0 and 2. Rewards beyond the last slot are not shown, so 5
            // rewards in 3 slots drop the last two.
            slot->GetSceneObject()->SetActive(false);
            continue;
        }
        slot->SetItem(item, rewards.Get(static_cast<int>(i)));
        slot->ShowAlert(InventoryItemListItem::AlertType::None);
        slot->GetSceneObject()->SetActive(true);
    }
    // This depends on the reward list alone, so the parent stays active even if none of the items
    // is known.
    parent->GetSceneObject()->SetActive(!rewards.empty());
}

void PvpRankRewardListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies) {
    _lm = dependencies->LocManager();
    _gamedataDc = dependencies->Resolve<GamedataDomainController>();
    _rankIconRegistry = dependencies->CreateNewSingleAssetRegistry();
    // The slots are appended, so a second call without a Shutdown in between would leave the row
    // with six instead of three.
    for (int i = 0; i < MAX_REWARDS_TO_SHOW; ++i) {
        const Ref<InventoryItemListItem> slot = Clone(_rewardListItem, _rewardListItemParent);
        slot->Initialize(dependencies, slot);
        _rewardSlots.push_back(slot);
    }
}

void PvpRankRewardListItem::SetData(const Gamedata::PvpRank* rank,
                                    const google::protobuf::RepeatedPtrField<Serverproto::ItemCount>& rewards,
                                    bool isPlayerRank) {
    _rankTitle->SetText(rank ? _lm->Localize(Str(rank->RankNameKey())) : std::string{});
    // Both branches write the label; otherwise a row bound again would keep the score of its
    // previous league.
    if (rank) {
        TextUtil::SetNumber(_rankPointsLabel, rank->MinScore());
    } else {
        _rankPointsLabel->SetText("");
    }
    for (const Ref<SceneObject>& indicator : _currentRankIndicators) {
        indicator->SetActive(isPlayerRank);
    }
    if (_background) {
        _background->SetColor(isPlayerRank ? _currentRankColor : _notCurrentRankColor);
    }
    AssetUtil::LoadTextureAssetIntoRawImage(rank ? Str(rank->Icon()) : std::string_view{}, _rankIconRegistry,
                                            _rankIcon, 1.0f, nullptr, true);
    RankRewardSlots::Fill(_rewardSlots, rewards, *_gamedataDc, _rewardListItemParent);
}

void PvpRankRewardListItem::Shutdown() {
    // The registry is null in a row that was never initialized.
    if (_rankIconRegistry) {
        _rankIconRegistry->Unload();
    }
    for (const Ref<InventoryItemListItem>& slot : _rewardSlots) {
        // Each slot is shut down while its scene object still exists, and only then destroyed.
        // Clearing the vector afterwards keeps a later Shutdown from touching the destroyed slots.
        slot->Shutdown();
        slot->GetSceneObject()->Destroy();
    }
    _rewardSlots.clear();
    WrappedScrollRectListItem::Shutdown();
}

}  // namespace Taviolo
