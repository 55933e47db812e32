/*
 * Fills the level-up popup: the list of gained rewards, the icon for the player's pass, and the
 * lists of missed rewards. SetData sets the texts and icons, and SetRewards stores the items and
 * then sizes the lists that show them. A missed list too long for its viewport is first moved to
 * its end and, after a delay, scrolled back to its start. The base view handles what the pass
 * views have in common.
 */
#include "events/season_pass/level_up/passport_season_level_up_view.h"

#include "framework/localization/localization_manager.h"
#include "framework/time/procrastinator.h"
#include "framework/views/view_component.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/proto_util.h"
#include "player/widgets/inventory_item_list_item.h"

namespace Taviolo {

REGISTER_VIEW(PassportSeasonLevelUpView);

void PassportSeasonLevelUpView::ViewAssetLoaded() {
    APassportSeasonPassesView::ViewAssetLoaded();
    auto& fields = Fields();
    // The rows get the list itself as their owner. ShowsDetailsFrom compares against this same
    // object, so passing another owner here would stop it from recognising these rows.
    const Ref<Object> rewardsOwner(fields.RewardsScrollRect);
    fields.RewardsScrollRect->Initialize<InventoryItemListItem>(
        {this, &PassportSeasonLevelUpView::BindReward},
        {this,
         [this, rewardsOwner](const Ref<InventoryItemListItem>& row) {
             row->Initialize(WidgetDependencies(), rewardsOwner);
         }},
        0);
}

void PassportSeasonLevelUpView::ViewShuttingDown() {
    // Shut down before the base class, in the reverse order of ViewAssetLoaded.
    Fields().RewardsScrollRect->Shutdown();
    APassportSeasonPassesView::ViewShuttingDown();
}

void PassportSeasonLevelUpView::BindReward(const Ref<InventoryItemListItem>& row, int index) {
    if (index < 0 || index >= static_cast<int>(_rewardItems.size())) {
        return;
    }
    const auto& reward = _rewardItems[index];
    row->SetItem(_gamedataDC->GetInventoryItem(reward->id()), reward->count());
}

void PassportSeasonLevelUpView::SetData(PassportSeasonUtility::Season season, int currentPassportLevel,
                                        bool isBackfillRewards, bool isGold, bool isPlatinum,
                                        uint32_t platinumLevelRequirement) {
    SetPasses(season, platinumLevelRequirement);
    auto& fields = Fields();
    // Exactly one of the three icons is on, and the higher pass wins: with isGold and isPlatinum
    // both true, only the Platinum icon shows.
    fields.FreeRewardsReceivedIcon->SetActive(!isGold && !isPlatinum);
    fields.GoldRewardsReceivedIcon->SetActive(isGold && !isPlatinum);
    fields.PlatinumRewardsReceivedIcon->SetActive(isPlatinum);
    fields.LevelLabel->SetText(_lm->Localize("PASSPORT_SEASON_XP_PROGRESS_LEVEL", currentPassportLevel));
    fields.TitleLabel->SetText(_lm->Localize(isBackfillRewards ? "PASSPORT_SEASON_LEVEL_UP_BACKFILL_PREMIUM"
                                                               : "PASSPORT_SEASON_LEVEL_UP_TITLE"));
}

void PassportSeasonLevelUpView::SetRewards(const Serverproto::PassportSeasonLevelUp& levelUpData,
                                           const ItemCounts& missingGoldRewards,
                                           const ItemCounts& missingPlatinumRewards) {
    auto& fields = Fields();
    // Must be stored before SetDataCount below, because BindReward reads its rows from this vector
    // and leaves a row untouched when the index is out of range.
    _rewardItems = ProtoUtil::Gains(levelUpData.inventory_delta().items());
    ShowMissingRewards(missingGoldRewards, missingPlatinumRewards);
    fields.RewardsScrollRect->SetDataCount(static_cast<int>(_rewardItems.size()), true);
    // Reads the member lists rather than the parameters, so this has to stay after
    // ShowMissingRewards.
    SetMissingRewards(fields.MissingGoldRewardsScrollRect, _missingGoldRewards);
    SetMissingRewards(fields.MissingPlatinumRewardsScrollRect, _missingPlatinumRewards);
}

void PassportSeasonLevelUpView::SetMissingRewards(const Ref<WrappedScrollRect>& list,
                                                  const ItemCounts& rewards) {
    if (rewards.empty()) {
        return;
    }
    const int count = static_cast<int>(rewards.size());
    list->SetDataCount(count, true);
    const Vector2 content = list->Content()->Size();
    const Vector2 viewport = list->Viewport()->Size();
    // Compared along the list's own scroll axis. Content 900 wide in a viewport 600 wide overflows
    // and gets the scroll; content of exactly 600 does not.
    const bool overflows = list->IsHorizontal() ? content.x > viewport.x : content.y > viewport.y;
    if (!overflows) {
        return;
    }
    list->GoToIndex(count);
    // With the default fields the list rests for 2 seconds and then takes 0.5 seconds to scroll
    // back.
    _procrastinator->Delay({this, [this, list] { ScrollToTopOfMissingRewards(list); }},
                           Fields().MissingOutRewardsScrollDelayS);
}

void PassportSeasonLevelUpView::ScrollToTopOfMissingRewards(const Ref<WrappedScrollRect>& list) {
    // This runs from a delayed call, by which time the view's fields may be gone, so both are
    // checked again.
    if (!HasFields() || !list) {
        return;
    }
    list->ScrollToIndex(0, Fields().MissingOutRewardsScrollDurationS);
}

void PassportSeasonLevelUpView::TickUpdate() {
    if (!HasFields()) {
        return;
    }
    Fields().RewardsScrollRect->TickUpdate();
    TickMissingRewards();
}

bool PassportSeasonLevelUpView::ShowsDetailsFrom(const Ref<Object>& owner) const {
    // Adds the gained rewards to the owners the base class already accepts, rather than replacing
    // them.
    return owner == Ref<Object>(Fields().RewardsScrollRect) ||
           APassportSeasonPassesView::ShowsDetailsFrom(owner);
}

void PassportSeasonLevelUpView::Choose(Choice choice) {
    _dispatchSystem->Dispatch(DPassportSeasonLevelUpViewAction{choice});
}

}  // namespace Taviolo
