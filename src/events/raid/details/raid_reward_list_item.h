/*
 * Declares the data of one raid tier and the list row that shows it. A caller builds a
 * RaidRewardInfo and hands it to SetData after Initialize; the row copies it, fills its labels and
 * item clones, and reads the copy again when the chest is tapped.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "framework/controls/label.h"
#include "framework/lists/wrapped_scroll_rect_list_item.h"
#include "framework/views/widget_dependency_container.h"
#include "proto/serverproto.h"

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;

/// What finishing one tier of a raid gives.
struct RaidRewardInfo {
    // Takes its arguments by value and moves them into place. Three of the strings stand side by
    // side, so swapping the small icon, large icon and title key would still compile.
    RaidRewardInfo(int tier, std::string tierTitle, std::vector<Serverproto::ItemCount> guaranteedRewards,
                   std::vector<Serverproto::ItemCountRange> chestRewards, std::string smallIconPath,
                   std::string largeIconPath, std::string rewardChestTitleKey)
        : TierTitle(std::move(tierTitle)),
          RewardChestTitleKey(std::move(rewardChestTitleKey)),
          TierNumber(tier),
          SmallIconPath(std::move(smallIconPath)),
          LargeIconPath(std::move(largeIconPath)),
          ChestRewards(std::move(chestRewards)),
          GuaranteedRewards(std::move(guaranteedRewards)) {}

    /// A text key; empty names the tier by its number.
    std::string TierTitle;
    // A text key; when empty, the chest takes the tier's title.
    std::string RewardChestTitleKey;
    /// From 0.
    int TierNumber;
    // Empty hides the chest in the row altogether.
    std::string SmallIconPath;
    // Used by the popup of the chest's contents, not by the row.
    std::string LargeIconPath;
    std::vector<Serverproto::ItemCountRange> ChestRewards;
    // The row shows at most _maxRewardsToShow of these, from the front.
    std::vector<Serverproto::ItemCount> GuaranteedRewards;
};

/// One tier's row of a raid's rewards: its guaranteed rewards and its chest, whose contents it opens.
class RaidRewardListItem final : public WrappedScrollRectListItem {
public:
    void Initialize(const Ref<WidgetDependencyContainer>& dependencies,
                    const Ref<GamedataDomainController>& gamedataDC);
    void SetData(const RaidRewardInfo& rewardInfo);
    void Shutdown() override;

    const std::string& ChestTitle() const { return _chestTitle; }

private:
    void ShowChestContents();

    Ref<GamedataDomainController> _gamedataDC;
    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatchSystem;
    Ref<SingleAssetRegistry> _chestIconRegistry;
    // The pool of clones: made in Initialize, reused by SetData, destroyed in Shutdown.
    std::vector<Ref<InventoryItemListItem>> _inventoryItemListItemInstances;
    // Empty until the first SetData, as RaidRewardInfo has no default constructor;
    // ShowChestContents checks for that.
    std::optional<RaidRewardInfo> _rewardInfo;
    std::string _chestTitle;

    SERIALIZED(Ref<Label>, _tierTitle);
    SERIALIZED(Ref<RectTransform>, _rewardListItemParent);
    SERIALIZED(Ref<InventoryItemListItem>, _rewardListItem);
    // Read when the pool is built, so a change afterwards has no effect on the clones that exist.
    SERIALIZED(int32_t, _maxRewardsToShow, 3);
    SERIALIZED(Ref<RawImage>, _chestImage);
    SERIALIZED(Ref<Button>, _chestButton);
    SERIALIZED(Ref<SceneObject>, _chestObject);
};

}  // namespace Taviolo
