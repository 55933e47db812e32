/*
 * Declares a view that puts energy gifts into the same scrolling list as the activities that
 * APlayerActivityView handles. The selection is split between the two classes: a gift sits in
 * _selectedEnergyGift, an activity in the base, and selecting one clears the other. SetData stores
 * the gifts and the count of ready ones on which the order of the rows rests, so it has to run
 * before a row can be bound to a gift.
 */
#pragma once

#include <optional>
#include <vector>

#include "events/daily/model/daily_activity_energy_util.h"
#include "home/activities/player_activity_view.h"

namespace Tessark::UI {
class TimerLabel;
}

namespace Taviolo {

class PlayerActivityBanner;
class PlayerDomainController;
class PlayerXpContainer;
struct DDailyEnergyGiftListItemAction;

/// The daily tab: the day's activities and energy gifts in one list, the task of finishing them all in a
/// banner above it, and the day's countdown and reward multiplier.
class DailyActivityView final : public APlayerActivityView, public Handles<DDailyEnergyGiftListItemAction> {
public:
    // Max is the height that ShowRewardMultiplier gives the banner while the multiplier is above
    // 1.
    struct BannerHeight {
        SERIALIZED(float, Min, 200.0f);
        SERIALIZED(float, Max, 260.0f);
    };

    VIEW_FIELDS(APlayerActivityView) {
        SERIALIZED(Ref<Label>, ResetTimerLabel);
        // The type is written with its namespace because the field bears the same name.
        SERIALIZED(Ref<Taviolo::PlayerXpContainer>, PlayerXpContainer);
        SERIALIZED(Ref<PlayerActivityBanner>, CompleteAllActivityBanner);
        SERIALIZED(Ref<Label>, RewardMultiplier);
        SERIALIZED(Ref<SceneObject>, RewardMultiplierRoot);
        SERIALIZED(Ref<SceneObject>, RewardTitleMultiplierSticker);
        SERIALIZED(Ref<Label>, RewardTitleMultiplierStickerLabel);
        SERIALIZED(Ref<SceneObject>, RewardRightPanelMultiplierSticker);
        SERIALIZED(Ref<Label>, RewardRightPanelMultiplierStickerLabel);
        SERIALIZED(Ref<Label>, RewardMultiplierExpiryLabel);
        SERIALIZED(BannerHeight, CompleteAllBannerHeight);
        // Only its y is read: the tab's root moves there when a multiplier is shown.
        SERIALIZED(Ref<RectTransform>, PositionRefrence);
        SERIALIZED(Ref<RectTransform>, DailyActivityRootTrnsfrm);
        SERIALIZED(Ref<RectTransform>, CompleteAllBannerTrnsfrm);
    };

    // Pass the ready gifts first in energyGiftItems. Their rows come above the activities, those
    // of the other gifts below.
    void SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities,
                 const std::vector<DailyEnergyGiftListItemData>& energyGiftItems);
    void SelectDailyEnergyGift(const DailyEnergyGiftListItemData& gift);
    using APlayerActivityView::SelectPlayerActivity;
    // Also drops the selected gift, so that the next claim is the activity's.
    void SelectPlayerActivity(const Message<Serverproto::PlayerActivity>& activity) override;

    void CelebrateEnergyClaim(const Serverproto::InventoryDelta& delta);
    void CelebrateCompleteAllClaimActivity(const Serverproto::InventoryDelta& delta);
    void TickUpdate();

    /// True for the taps on the banner's highlighted reward.
    bool ShouldHandleUnitListItemAction(const Ref<Object>& owner) const;
    bool ShouldHandleSpellListItemAction(uint64_t spellId, const Ref<Object>& owner) const;

    // Empty while an activity or nothing is selected. The reference follows later changes of the
    // selection, so copy the gift to keep it.
    const std::optional<DailyEnergyGiftListItemData>& SelectedEnergyGift() const {
        return _selectedEnergyGift;
    }

protected:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;

    using APlayerActivityView::HandleDispatchAction;
    void HandleDispatchAction(DDailyEnergyGiftListItemAction action) override;

    void BindActivityListItem(const Ref<WrappedScrollRectListItem>& row, int index) override;
    void BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index) override;
    void ClaimClicked() override;
    void SayWhyTheClaimIsOff() override;
    BadgingSource GetBadgingSource() const override { return BadgingSource::DailyActivities; }

private:
    void ShowRewardMultiplier();
    void ShowMultiplierObjects(bool show);
    /// The gift shown in that row, if it shows one.
    const DailyEnergyGiftListItemData* GiftAtRow(int index) const;

    Inject<PlayerDomainController> _playerDc{this};
    std::vector<DailyEnergyGiftListItemData> _energyGifts;
    std::optional<DailyEnergyGiftListItemData> _selectedEnergyGift;
    // How many gifts at the front of _energyGifts take the first rows.
    int _readyGiftCount = 0;
    Ref<TimerLabel> _resetTimer;
    // Null unless a multiplier above 1 was running when the asset loaded.
    Ref<TimerLabel> _rewardMultiplierTimer;
};

}  // namespace Taviolo
