/*
 * Fills the daily tab from two lists, the activities and the energy gifts, and keeps a selection
 * from one of them for the reward panel and the claim button. SetData splits off the task of
 * finishing everything for the banner, counts the gifts that are ready and lays out the rows by
 * that count, which GiftAtRow and BindActivityListItem later read back. A tap on a row changes the
 * selection; a tap on the claim button sends the selected gift as an action or falls through to
 * the base for an activity. TickUpdate runs the countdowns and shuts off a claim whose time has
 * run out.
 */
#include "events/daily/activities/daily_activity_view.h"

#include <algorithm>

#include <fmt/format.h>

#include "events/daily/model/daily_activity_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/text/time_format_util.h"
#include "framework/time/chronos.h"
#include "framework/widgets/timer_label.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "home/widgets/player_activity_banner.h"
#include "home/widgets/player_activity_list_item.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_list_item.h"
#include "player/widgets/player_xp_container.h"

namespace Taviolo {
namespace {

// The task of finishing all the others arrives in the same list as they do, and its type alone
// tells it apart.
bool IsCompleteAll(const Serverproto::PlayerActivity& activity) {
    return activity.type() == Serverproto::DAILY_COMPLETE_ALL;
}

}  // namespace

REGISTER_VIEW(DailyActivityView);

// The timers take their end times from the record as it stands when the asset loads; SetData does
// not set them again. The multiplier's timer is made only when the multiplier is above 1 at that
// moment, so TickUpdate has to allow for its being null.
void DailyActivityView::ViewAssetLoaded() {
    auto& fields = Fields();
    const auto& record = _playerDc->Record();
    // Past the day's end the tab waits a moment for the server before it starts over, and says so.
    _resetTimer = New<TimerLabel>(fields.ResetTimerLabel, WidgetDependencies(), "DAILY_ACTIVITY_RESET_SOON");
    _resetTimer->SetExpireTimeUtc(Chronos::FromServerTimestampS(record.day_end_timestamp()));
    if (record.quest_reward_multiplier() > 1.0f) {
        _rewardMultiplierTimer = New<TimerLabel>(fields.RewardMultiplierExpiryLabel, WidgetDependencies());
        _rewardMultiplierTimer->SetExpireTimeUtc(
            Chronos::FromServerTimestampS(record.quest_reward_multiplier_expiry()));
    }
    fields.PlayerXpContainer->Initialize(WidgetDependencies());
    fields.PlayerXpContainer->SetPlayer(_playerDc->Player());
    fields.CompleteAllActivityBanner->Initialize(WidgetDependencies(), fields.RewardsScrollRect);
    APlayerActivityView::ViewAssetLoaded();
}

void DailyActivityView::ViewShuttingDown() {
    auto& fields = Fields();
    if (fields.PlayerXpContainer) {
        fields.PlayerXpContainer->Shutdown();
    }
    if (fields.CompleteAllActivityBanner) {
        fields.CompleteAllActivityBanner->Shutdown();
    }
    // With the timers dropped, a later TickUpdate passes them by.
    _resetTimer = nullptr;
    _rewardMultiplierTimer = nullptr;
    APlayerActivityView::ViewShuttingDown();
}

// The gifts must come with the ready ones at the front: only their number is kept, and both the
// rows and the first selection rely on that order.
void DailyActivityView::SetData(const std::vector<Message<Serverproto::PlayerActivity>>& activities,
                                const std::vector<DailyEnergyGiftListItemData>& energyGiftItems) {
    // Entry and every later fill bind the same way, from lists started afresh: a shorter list leaves no
    // spare row holding what it showed.
    StartTheLists();
    auto& fields = Fields();
    _activities.assign(activities.begin(), activities.end());

    Message<Serverproto::PlayerActivity> completeAll;
    // The search runs from the back, so if the list held several such tasks, the last would go to
    // the banner and the others would stay as rows.
    const auto last = std::find_if(_activities.rbegin(), _activities.rend(),
                                   [](const auto& activity) { return IsCompleteAll(*activity); });
    if (last != _activities.rend()) {
        // Taken before the erase, which invalidates the iterator.
        completeAll = *last;
        // The base of a reverse iterator is the element after the one it points at, so it is moved
        // on by one first. In a list A, C, B with C to remove, the base of last is B and the base
        // of the next one is C, which is what erase needs.
        _activities.erase(std::next(last).base());
    }
    fields.CompleteAllActivityBanner->SetData(completeAll, _playerDc->GetRemainingDailyActivityCount());
    SortActivityList();

    _energyGifts.assign(energyGiftItems.begin(), energyGiftItems.end());
    // Readiness is asked once, here. The count then stands until the next SetData, so a gift that
    // opens or runs out in between does not shift the rows.
    _readyGiftCount = static_cast<int>(
        std::count_if(_energyGifts.begin(), _energyGifts.end(),
                      [](const DailyEnergyGiftListItemData& gift) { return gift.ReadyToBeClaimed(); }));

    // Comes after the lists and the ready count are set, as binding a row reads all three.
    fields.ActivityScrollRect->SetDataCount(static_cast<int>(_energyGifts.size() + _activities.size()), true);
    // The banner's task has been taken out by now, so it does not keep the label hidden.
    fields.AllActivitesCompleteLabel->GetSceneObject()->SetActive(_activities.empty() &&
                                                                  _energyGifts.empty());
    // A ready gift goes before any activity. Gifts that are not ready are not picked here; they
    // are selected through their row's action.
    if (_readyGiftCount > 0) {
        SelectDailyEnergyGift(_energyGifts.front());
    } else if (!_activities.empty()) {
        SelectPlayerActivity(_activities.front());
    } else {
        // Cleared here because SelectPlayerActivity, which does it otherwise, is not called. Left
        // in place, the old gift would still be what ClaimClicked sends.
        _selectedEnergyGift.reset();
        SetActivityListEmpty();
    }
    ShowRewardMultiplier();
}

void DailyActivityView::ShowRewardMultiplier() {
    auto& fields = Fields();
    const float multiplier = _playerDc->Record().quest_reward_multiplier();
    if (multiplier <= 1.0f) {
        ShowMultiplierObjects(false);
        return;
    }
    ShowMultiplierObjects(true);
    fields.RewardMultiplier->SetText(_lm->Localize("DAILY_QUEST_REWARD_MULTIPLIER", multiplier));
    // A multiplier of 1.5 gives 1.5x, the same text on both stickers.
    const std::string sticker = fmt::format("{}x", multiplier);
    fields.RewardTitleMultiplierStickerLabel->SetText(sticker);
    fields.RewardRightPanelMultiplierStickerLabel->SetText(sticker);
    // The height and the y position are set outright, not added to, so filling the tab again gives
    // the same layout. The width and the x position keep their values.
    const Vector2 bannerSize = fields.CompleteAllBannerTrnsfrm->SizeDelta();
    fields.CompleteAllBannerTrnsfrm->SetSizeDelta({bannerSize.x, fields.CompleteAllBannerHeight.Max});
    const Vector2 rootPosition = fields.DailyActivityRootTrnsfrm->AnchoredPosition();
    fields.DailyActivityRootTrnsfrm->SetAnchoredPosition(
        {rootPosition.x, fields.PositionRefrence->AnchoredPosition().y});
}

// Both the fill and the multiplier's timer go through here, so the three objects appear and
// disappear together whichever of them decides.
void DailyActivityView::ShowMultiplierObjects(bool show) {
    auto& fields = Fields();
    fields.RewardMultiplierRoot->SetActive(show);
    fields.RewardTitleMultiplierSticker->SetActive(show);
    fields.RewardRightPanelMultiplierSticker->SetActive(show);
}

void DailyActivityView::HandleDispatchAction(DDailyEnergyGiftListItemAction action) {
    SelectDailyEnergyGift(action.EnergyGiftData);
}

// Makes the gift the one selection and shows a single reward built from its item id and amount.
// The argument may be an element of _energyGifts; the selection is a copy, which outlives a refill
// of that list.
void DailyActivityView::SelectDailyEnergyGift(const DailyEnergyGiftListItemData& gift) {
    auto& fields = Fields();
    _selectedEnergyGift = gift;
    _selectedPlayerActivity = nullptr;
    fields.RewardsPanel->SetActive(true);
    fields.ClaimButton->GetSceneObject()->SetActive(true);
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // Both ends are excluded: a window from 10:00 to 12:00 allows the claim at 10:01, but not at
    // 12:00 exactly.
    fields.ClaimButton->SetInteractable(gift.StartTimeUtc < now && now < gift.ExpireTimeUtc);
    fields.GoButton->GetSceneObject()->SetActive(false);
    fields.RewardsLabel->GetSceneObject()->SetActive(true);
    _activityRewardItems.clear();
    const auto reward = NewMessage<Serverproto::InventoryItem>();
    reward->set_id(gift.EnergyItemId);
    reward->set_count(gift.GiftAmount);
    _activityRewardItems.push_back(reward);
    fields.RewardsScrollRect->SetDataCount(1, true);
    // Binds the rows again so that the mark moves from the row selected before to this gift's.
    fields.ActivityScrollRect->BindAllListItemData();
}

// The gift is cleared before the base runs, so a row bound meanwhile does not show it as selected.
void DailyActivityView::SelectPlayerActivity(const Message<Serverproto::PlayerActivity>& activity) {
    _selectedEnergyGift.reset();
    APlayerActivityView::SelectPlayerActivity(activity);
}

// Rows run from the ready gifts through the activities to the remaining gifts. With 2 ready gifts,
// 3 activities and 1 later gift, rows 0 and 1 are gifts 0 and 1, rows 2 to 4 give null, and row 5
// is gift 5 - 3 = 2. The pointer leads into _energyGifts and holds only until SetData fills it
// again.
const DailyEnergyGiftListItemData* DailyActivityView::GiftAtRow(int index) const {
    const int ready = _readyGiftCount;
    const int activities = static_cast<int>(_activities.size());
    if (index < ready) {
        return &_energyGifts.at(static_cast<size_t>(index));
    }
    if (index < ready + activities) {
        return nullptr;
    }
    return &_energyGifts.at(static_cast<size_t>(index - activities));
}

void DailyActivityView::BindActivityListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    const auto item = Cast<PlayerActivityListItem>(row);
    if (const DailyEnergyGiftListItemData* gift = GiftAtRow(index)) {
        item->SetData(*gift);
        // The selection is a copy, so it is matched by item id and not by address.
        item->SetSelected(_selectedEnergyGift && _selectedEnergyGift->EnergyItemId == gift->EnergyItemId);
        return;
    }
    // The base counts the activities from 0, so the ready gifts above them are taken off: with 2
    // of them, row 4 is activity 2.
    APlayerActivityView::BindActivityListItem(row, index - _readyGiftCount);
}

void DailyActivityView::BindRewardListItem(const Ref<WrappedScrollRectListItem>& row, int index) {
    APlayerActivityView::BindRewardListItem(row, index);
}

// A tap can arrive while the button is not interactable; for a gift the player then gets the
// reason instead of a claim.
void DailyActivityView::ClaimClicked() {
    if (!_selectedEnergyGift) {
        APlayerActivityView::ClaimClicked();
    } else if (!Fields().ClaimButton->IsInteractable()) {
        SayWhyTheClaimIsOff();
    } else {
        _dispatchSystem->Dispatch(DDailyEnergyGiftClaimAction{_selectedEnergyGift->EnergyItemId});
    }
}

void DailyActivityView::SayWhyTheClaimIsOff() {
    if (!_selectedEnergyGift) {
        APlayerActivityView::SayWhyTheClaimIsOff();
        return;
    }
    // As its row says: when the gift opens, or that it has gone.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    // At 9:30, a gift that opens at 10:00 gives the prefix and a span of 30 minutes.
    if (now < _selectedEnergyGift->StartTimeUtc) {
        Alert(_lm->Localize("DAILY_ENERGY_PREVIEW_PREFIX") + " " +
              TimeFormatUtil::FormatTimeSpan(_selectedEnergyGift->StartTimeUtc - now,
                                             LocalizationManager::NumberFormatters(), false));
    } else {
        Alert(_lm->Localize("DAILY_ENERGY_EXPIRED_SUFFIX"));
    }
}

// Sends one flight for each granted item; an empty delta sends none.
void DailyActivityView::CelebrateEnergyClaim(const Serverproto::InventoryDelta& delta) {
    const auto source = Fields().ClaimButton->GetRectTransform();
    for (const auto& item : delta.items()) {
        _dispatchSystem->Dispatch(DHudFlyupAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

void DailyActivityView::CelebrateCompleteAllClaimActivity(const Serverproto::InventoryDelta& delta) {
    const auto& banner = Fields().CompleteAllActivityBanner;
    banner->CelebrateClaim();
    // The banner gives a rect and not a transform, so the flights start from a point, the middle
    // of its button: x 100 with a width of 60 gives 130.
    const Rect button = banner->ButtonRect();
    const Vector3 source{button.x + button.width / 2, button.y + button.height / 2, 0.0f};
    for (const auto& item : delta.items()) {
        _dispatchSystem->Dispatch(DHudFlyupPosAction{item.id(), static_cast<int64_t>(item.count()), source});
    }
}

void DailyActivityView::TickUpdate() {
    // A tick may come while the view has no fields to work on.
    if (!HasFields()) {
        return;
    }
    auto& fields = Fields();
    if (_resetTimer) {
        _resetTimer->TickUpdate();
    }
    if (_rewardMultiplierTimer) {
        _rewardMultiplierTimer->TickUpdate();
        // Set on every tick, so once the time is over the objects go even if the record still
        // holds the multiplier.
        ShowMultiplierObjects(!_rewardMultiplierTimer->HasExpired());
    }
    fields.ActivityScrollRect->TickUpdate();
    // The selected gift's window may close while it is shown: its row then says it is gone, and it can no
    // longer be claimed.
    if (_selectedEnergyGift && fields.ClaimButton->Interactable() &&
        Chronos::SyncedRealTimeUtc() >= _selectedEnergyGift->ExpireTimeUtc) {
        // Only turns the button off; turning it on for a gift is left to SelectDailyEnergyGift.
        fields.ClaimButton->SetInteractable(false);
    }
}

bool DailyActivityView::ShouldHandleUnitListItemAction(const Ref<Object>& owner) const {
    // HasFields comes first because the banner is itself one of the fields.
    return HasFields() && owner == Ref<Object>(Fields().CompleteAllActivityBanner);
}

// The spell's id plays no part: the owner alone decides.
bool DailyActivityView::ShouldHandleSpellListItemAction(uint64_t, const Ref<Object>& owner) const {
    return HasFields() && owner == Ref<Object>(Fields().CompleteAllActivityBanner);
}

}  // namespace Taviolo
