#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/raw_image.h"
#include "events/season_pass/model/passport_season_actions.h"
#include "events/season_pass/model/passport_season_utility.h"
#include "framework/lists/wrapped_scroll_rect.h"
#include "framework/popups/popup_view.h"
#include "player/model/item_actions.h"

namespace Tessark::UI {
class LabelButton;
}  // namespace Tessark::UI

namespace Taviolo {

class GamedataDomainController;
class InventoryItemListItem;
class PlayerDomainController;

/// What the season's level-up and its upsell show alike: the rewards that each pass the player lacks would
/// have given so far, each pass's icon, and the buttons that upgrade to it. A tap on a missed reward opens
/// its details; below the account level that the platinum pass asks, its button says that level, and a tap on
/// it says so again.
class APassportSeasonPassesView : public APopupView, public Handles<DInventoryItemListItemAction> {
public:
    struct PassesSerializedFields : APopupView::SerializedFields {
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
    };
    using SerializedFields = PassesSerializedFields;
    SerializedFields& Fields() const { return FieldsAs<SerializedFields>(); }

    using ItemCounts = std::vector<Message<Serverproto::ItemCount>>;

protected:
    using Choice = PassportSeasonPassChoice;

    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void HandleDispatchAction(DInventoryItemListItemAction action) override;

    /// Whether a tap on a row of the list that owns it opens its reward's details: a missed reward's does.
    virtual bool ShowsDetailsFrom(const Ref<Object>& owner) const;
    /// Sends the popup's own action for what its button asks.
    virtual void Choose(Choice choice) = 0;

    /// Each pass's icon, and the platinum pass's button as the player's level stands to what it asks.
    void SetPasses(PassportSeasonUtility::Season season, uint32_t platinumLevelRequirement);
    /// Keeps each pass's missed rewards, and shows its block and its button only where it has some; the
    /// lists are filled as the popup fills them.
    void ShowMissingRewards(const ItemCounts& missingGoldRewards, const ItemCounts& missingPlatinumRewards);
    void TickMissingRewards();

    Inject<GamedataDomainController> _gamedataDC{this};
    Inject<PlayerDomainController> _playerDC{this};
    ItemCounts _missingGoldRewards;
    ItemCounts _missingPlatinumRewards;

private:
    void InitializeMissingRow(const Ref<InventoryItemListItem>& row);
    void BindMissing(const Ref<InventoryItemListItem>& row, int index, const ItemCounts& rewards);
    void GoldClicked();
    void PlatinumClicked();
    void InfoClicked();

    uint32_t _platinumLevelRequirement = 0;
};

}  // namespace Taviolo
