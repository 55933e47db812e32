#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"

namespace Tessark::UI {
class LabelButton;
class TimerLabel;
}  // namespace Tessark::UI

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;

/// The rewards that the gold and the platinum pass would have given so far, each with its upgrade button, and
/// the time left in the season.
class PassportSeasonUpsellView final : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    VIEW_FIELDS(APopupView) {
        SERIALIZED(Ref<WrappedScrollRect>, MissingGoldRewardsScrollRect);
        SERIALIZED(Ref<WrappedScrollRect>, MissingPlatinumRewardsScrollRect);
        SERIALIZED(Ref<RectTransform>, RewardsLayoutRoot);
        SERIALIZED(Ref<SceneObject>, MissingGoldRewardsParent);
        SERIALIZED(Ref<SceneObject>, MissingPlatinumRewardsParent);
        SERIALIZED(std::vector<Ref<RawImage>>, GoldPassportImages);
        SERIALIZED(std::vector<Ref<RawImage>>, PlatinumPassportImages);
        SERIALIZED(Ref<Button>, GoldUpgradeButton);
        SERIALIZED(Ref<LabelButton>, PlatinumUpgradeButton);
        SERIALIZED(std::vector<Ref<Button>>, InfoButtons);
        SERIALIZED(Ref<Label>, TimeRemainingLabel);
    };

    using ItemCounts = std::vector<Message<Serverproto::ItemCount>>;

    void SetData(PassportSeasonUtility::Season season, uint32_t platinumLevelRequirement);
    /// An empty list stands for none: its block and its button stay hidden.
    void SetRewards(const ItemCounts& missingGoldRewards, const ItemCounts& missingPlatinumRewards);
    void TickUpdate();

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

private:
    void BindRow(const Ref<InventoryItemListItem>& row, int index, const ItemCounts& rewards);
    void InitializeRow(const Ref<InventoryItemListItem>& row);
    void GoldClicked();
    void PlatinumClicked();
    void InfoClicked();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    ItemCounts _missingGoldRewards;
    ItemCounts _missingPlatinumRewards;
    uint32_t _platinumLevelRequirement = 0;
    Ref<TimerLabel> _timeRemainingTimer;
};

}  // namespace Taviolo
