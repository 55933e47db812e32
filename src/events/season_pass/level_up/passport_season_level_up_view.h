#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"

namespace Tessark {
class Procrastinator;
namespace UI {
class LabelButton;
}
}  // namespace Tessark

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;

/// The new season level, the rewards that it brought, and the rewards that each pass the player lacks would
/// have brought so far.
class PassportSeasonLevelUpView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, RewardsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, MissingGoldRewardsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, MissingPlatinumRewardsScrollRect);
        SERIALIZED(Ref<RectTransform>, RewardsLayoutRoot);
        SERIALIZED(Ref<SceneObject>, MissingGoldRewardsParent);
        SERIALIZED(Ref<SceneObject>, MissingPlatinumRewardsParent);
        SERIALIZED(Ref<Label>, LevelLabel);
        SERIALIZED(Ref<Label>, TitleLabel);
        SERIALIZED(Ref<SceneObject>, FreeRewardsReceivedIcon);
        SERIALIZED(Ref<SceneObject>, GoldRewardsReceivedIcon);
        SERIALIZED(Ref<SceneObject>, PlatinumRewardsReceivedIcon);
        SERIALIZED(std::vector<Ref<RawImage>>, GoldPassportImages);
        SERIALIZED(std::vector<Ref<RawImage>>, PlatinumPassportImages);
        SERIALIZED(Ref<Button>, GoldUpgradeButton);
        SERIALIZED(Ref<LabelButton>, PlatinumUpgradeButton);
        SERIALIZED(std::vector<Ref<Button>>, InfoButtons);
        SERIALIZED(float, MissingOutRewardsScrollDelayS, 2.0f);
        SERIALIZED(float, MissingOutRewardsScrollDurationS, 0.5f);
    };

    using ItemCounts = std::vector<Message<Serverproto::ItemCount>>;

    void SetData(PassportSeasonUtility::Season season, int currentPassportLevel, bool isBackfillRewards,
                 bool isGold, bool isPlatinum, uint32_t platinumLevelRequirement);
    /// An empty missed list stands for none: its block and its button are hidden.
    void SetRewards(const Serverproto::PassportSeasonLevelUp& levelUpData,
                    const ItemCounts& missingGoldRewards, const ItemCounts& missingPlatinumRewards);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

private:
    void SetMissingRewards(const Ref<WrappedScrollRect>& list, const ItemCounts& rewards);
    void ScrollToTopOfMissingRewards(const Ref<WrappedScrollRect>& list);
    void InitializeRow(const Ref<InventoryItemListItem>& row, const Ref<Object>& owner);
    void BindReward(const Ref<InventoryItemListItem>& row, int index);
    void BindMissing(const Ref<InventoryItemListItem>& row, int index, const ItemCounts& rewards);
    void GoldClicked();
    void PlatinumClicked();
    void InfoClicked();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    Inject<Procrastinator> _procrastinator{this};
    std::vector<Message<Serverproto::InventoryItem>> _rewardItems;
    ItemCounts _missingGoldRewards;
    ItemCounts _missingPlatinumRewards;
    uint32_t _platinumLevelRequirement = 0;
};

}  // namespace Taviolo
