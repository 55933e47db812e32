/*
 * Shows the missed rewards of each pass and the time left in the season, on top of the shared
 * passes view. After loading, the controller calls SetData and SetRewards, and TickUpdate then
 * advances the rewards and the countdown. Choices are sent out as actions.
 */
#include "events/season_pass/upsell/passport_season_upsell_view.h"

#include "framework/controls/label_button.h"
#include "framework/views/view_component.h"
#include "framework/widgets/timer_label.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonUpsellView);

void PassportSeasonUpsellView::ViewAssetLoaded() {
    APassportSeasonPassesView::ViewAssetLoaded();
    auto& fields = Fields();
    // Both blocks and their buttons start hidden, so nothing empty shows before SetRewards
    // supplies the lists.
    fields.MissingGoldRewardsParent->SetActive(false);
    fields.MissingPlatinumRewardsParent->SetActive(false);
    fields.GoldUpgradeButton->GetSceneObject()->SetActive(false);
    fields.PlatinumUpgradeButton->GetSceneObject()->SetActive(false);
    _timeRemainingTimer = New<TimerLabel>(fields.TimeRemainingLabel, WidgetDependencies());
}

void PassportSeasonUpsellView::ViewShuttingDown() {
    // Released before the base class shuts down; TickUpdate tests it for null.
    _timeRemainingTimer = nullptr;
    APassportSeasonPassesView::ViewShuttingDown();
}

void PassportSeasonUpsellView::SetData(PassportSeasonUtility::Season season,
                                       uint32_t platinumLevelRequirement) {
    SetPasses(season, platinumLevelRequirement);
    _timeRemainingTimer->SetExpireTimeUtc(PassportSeasonUtility::GetEndTimeUtc(season));
}

void PassportSeasonUpsellView::SetRewards(const ItemCounts& missingGoldRewards,
                                          const ItemCounts& missingPlatinumRewards) {
    // Comes before the counts below, which are read from the inherited reward lists and not from
    // the arguments.
    ShowMissingRewards(missingGoldRewards, missingPlatinumRewards);
    auto& fields = Fields();
    fields.MissingGoldRewardsScrollRect->SetDataCount(static_cast<int>(_missingGoldRewards.size()), true);
    fields.MissingPlatinumRewardsScrollRect->SetDataCount(static_cast<int>(_missingPlatinumRewards.size()),
                                                          true);
}

void PassportSeasonUpsellView::TickUpdate() {
    // Ticks without fields are ignored, as the inherited tick and the countdown work on loaded
    // widgets.
    if (!HasFields()) {
        return;
    }
    TickMissingRewards();
    if (_timeRemainingTimer) {
        _timeRemainingTimer->TickUpdate();
    }
}

void PassportSeasonUpsellView::Choose(Choice choice) {
    _dispatchSystem->Dispatch(DPassportSeasonUpsellViewAction{choice});
}

}  // namespace Taviolo
