/*
 * Draws a streak's calendar and the popup of a claimed reward. Initialize builds a slot for each
 * reward in game data, UpdateData paints the slots from the record's claim statuses, and
 * SelectListItem fills the details and decides whether the claim button shows. Rewards are split
 * into a first set and the rest, each with its own slot template and selection frame. A claim
 * leaves the view as an action; the controller answers it by calling UpdateItem and then
 * UpdateData. The record is shared with the controller, so marking a reward here changes it there
 * too.
 */
#include "events/daily/streaks/streak_reward_view.h"

#include <algorithm>
#include <iterator>

#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/streaks/streak_reward_controller.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/time/procrastinator.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/hud_actions.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "player/widgets/inventory_item_util.h"

namespace Taviolo {

REGISTER_VIEW(StreakRewardView);
REGISTER_VIEW(StreakRewardPopupView);

// --- The calendar

void StreakRewardView::ViewAssetLoaded() {
    ADailyCalendarView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The two list items in the asset are templates for the slots, so they are hidden themselves.
    fields.DailyLoginListItemType->GetSceneObject()->SetActive(false);
    fields.DailyLoginListItemSevenDayType->GetSceneObject()->SetActive(false);
    fields.ClaimButton->Clicked.Add({this, &StreakRewardView::ClaimClicked});
}

void StreakRewardView::ViewShuttingDown() {
    // Undoes the subscription made in ViewAssetLoaded, before the base class takes the view down.
    Fields().ClaimButton->Clicked.RemoveAllOf(this);
    ADailyCalendarView::ViewShuttingDown();
}

void StreakRewardView::Initialize(const Message<Serverproto::StreakReward>& streakReward) {
    SerializedFields& fields = Fields();
    // Frames, details and claim button start out hidden, and stay so until the delayed first
    // selection at the end fills them.
    EngineUtil::SetActive(fields.SelectedBorder, false);
    EngineUtil::SetActive(fields.SelectedBorderWeekly, false);
    EngineUtil::SetActive(fields.ClaimButton, false);
    fields.ClaimButton->SetInteractable(false);
    for (const Ref<Label>& label :
         {fields.DetailsRewardName, fields.DetailsRewardCount, fields.DetailsRewardDescription}) {
        label->SetText("");
        EngineUtil::SetActive(label, false);
    }
    EngineUtil::SetActive(fields.DetailsRewardImage, false);

    _streakReward = streakReward;
    _definition = _streakReward ? _gamedataDc->GetStreakReward(_streakReward->definition_id()) : nullptr;
    if (_definition != nullptr) {
        const std::string_view title = Str(_definition->Title());
        if (!title.empty()) {
            fields.MonthLabel->SetText(_lm->Localize(title));
        }
        const auto rewards = List(_definition->Rewards());
        // The clamp keeps the first set within the reward list, so the comparisons and the slot
        // split below hold even if game data names a larger or negative count.
        _firstSetCount = std::clamp(_definition->FirstSetCount(), 0, rewards.size());
        fields.FirstHeaderLabel->SetText(_lm->Localize("STREAK_CALENDAR_TITLE_SEVENDAY", _firstSetCount));
        fields.SecondHeaderLabel->SetText(_lm->Localize("STREAK_CALENDAR_TITLE_MONTHLY", rewards.size()));
        // With 30 rewards and a first set of 7, the monthly part is locked at a streak of 6 and
        // opens at 7. A streak with no rewards beyond the first set never opens it.
        const bool opensCalendar = rewards.size() > _firstSetCount &&
                                   _streakReward->current_streak() >= static_cast<uint64_t>(_firstSetCount);
        fields.MonthlyCalendarRoot->SetActive(opensCalendar);
        fields.MonthlyLockedHint->SetActive(!opensCalendar);
        for (int index = 0; index < rewards.size(); ++index) {
            const Gamedata::ItemCount* reward = rewards[index];
            // With a first set of 7, indexes 0 to 6 use the seven-day template and 7 onwards the
            // other one.
            InitializeDailyLoginListItem(index < _firstSetCount ? fields.DailyLoginListItemSevenDayType
                                                                : fields.DailyLoginListItemType,
                                         index, reward->ItemId(), static_cast<int64_t>(reward->Count()));
        }
    } else if (_streakReward) {
        LogError("No game data for the streak {0}", _streakReward->definition_id());
    }
    // Runs after the loop, as it can only paint slots that exist.
    UpdateData();
    _procrastinator->Delay({this, &StreakRewardView::SetInitialSelection}, INITIAL_SELECTION_DELAY_S);
}

void StreakRewardView::UpdateData() {
    if (!_streakReward) {
        return;
    }
    const auto& statuses = _streakReward->rewards_claim_status();
    // Starts out true only if there is a first set, so an empty one never shows the mask. Any slot
    // of the set that is not claimed then turns it off.
    bool firstSetClaimed = _firstSetCount > 0;
    for (const Ref<DailyLoginListItem>& item : Slots()) {
        const int index = item->Index();
        // A slot without a status in the record gets -1, which falls to the default case: it keeps
        // its state, but still counts as unclaimed for the mask.
        const int status = index < statuses.size() ? statuses.Get(index) : -1;
        switch (status) {
            case Serverproto::STREAK_REWARD_CLAIMED:
                item->SetState(DailyLoginDayState::Claimed);
                break;
            case Serverproto::STREAK_REWARD_UNLOCKED:
                item->SetState(DailyLoginDayState::CanClaim);
                break;
            case Serverproto::STREAK_REWARD_LOCKED:
                item->SetState(DailyLoginDayState::FutureDay);
                break;
            default:
                break;
        }
        // Marks the last slot of the first set: index 6 for a set of 7. With an empty set the
        // comparison is with -1, which matches no slot.
        if (index == _firstSetCount - 1) {
            item->EnableVfx();
        }
        if (index < _firstSetCount && status != Serverproto::STREAK_REWARD_CLAIMED) {
            firstSetClaimed = false;
        }
    }
    Fields().MaskSevenDay->SetActive(firstSetClaimed);
}

// Writes to the shared record and draws nothing, so the caller must follow with UpdateData. The
// index is checked at full width before it is narrowed to int; one past the end is ignored.
void StreakRewardView::UpdateItem(uint64_t index) {
    if (_streakReward && index < static_cast<uint64_t>(_streakReward->rewards_claim_status_size())) {
        _streakReward->set_rewards_claim_status(static_cast<int>(index), Serverproto::STREAK_REWARD_CLAIMED);
    }
}

void StreakRewardView::SetInitialSelection() {
    // Signed, so that a streak of 0 selects the first day.
    SelectIndex(GetCurrentStreak() - 1);
}

void StreakRewardView::SelectListItem(const Ref<DailyLoginListItem>& listItem) {
    ADailyCalendarView::SelectListItem(listItem);
    SerializedFields& fields = Fields();
    const bool weekly = IsInFirstSet(*listItem);
    // The frame of the other set is hidden first, so that moving between the two sets never leaves
    // two slots framed.
    EngineUtil::SetActive(weekly ? fields.SelectedBorder : fields.SelectedBorderWeekly, false);
    FrameSlot(weekly ? fields.SelectedBorderWeekly : fields.SelectedBorder, *listItem);

    // Initialize makes slots only from the definition's rewards, so a slot's index is also its
    // place in this list and the definition is set whenever there is a slot to select.
    const Gamedata::ItemCount* reward = List(_definition->Rewards())[listItem->Index()];
    ShowRewardDetails(reward->ItemId(), reward->Count());
    for (const Ref<Label>& label :
         {fields.DetailsRewardName, fields.DetailsRewardCount, fields.DetailsRewardDescription}) {
        EngineUtil::SetActive(label, true);
    }
    EngineUtil::SetActive(fields.DetailsRewardImage, true);

    const auto& statuses = _streakReward->rewards_claim_status();
    const bool unlocked = listItem->Index() < statuses.size() &&
                          statuses.Get(listItem->Index()) == Serverproto::STREAK_REWARD_UNLOCKED;
    // The button follows the status of the selected slot and not the current day, so an earlier
    // reward that is still unlocked can be claimed too.
    EngineUtil::SetActive(fields.ClaimButton, unlocked);
    fields.ClaimButton->SetInteractable(unlocked);
}

void StreakRewardView::ClaimClicked() {
    if (!Fields().ClaimButton->IsInteractable() || !SelectedItem() || !_streakReward) {
        return;
    }
    // The index sent is the slot's zero-based one, which the controller passes on in the request
    // and later gives back to UpdateItem.
    _dispatchSystem->Dispatch(DStreakRewardViewAction{DStreakRewardViewAction::Type::Claim,
                                                      _streakReward->streak_type(),
                                                      static_cast<uint64_t>(SelectedItem()->Index())});
}

Ref<RectTransform> StreakRewardView::ClaimButtonTransform() const {
    return Fields().ClaimButton->GetRectTransform();
}

int StreakRewardView::GetCurrentStreak() const {
    // The server's count is wider than int; a value too large is capped instead of wrapping to a
    // negative day.
    return _streakReward ? Saturating::Cast<int>(_streakReward->current_streak()) : 0;
}

// --- The reward popup

void StreakRewardPopupView::SetItem(const Message<Serverproto::InventoryDelta>& rewards, uint64_t streak,
                                    bool isFirstMilestone) {
    SerializedFields& fields = Fields();
    // The list is emptied first, so that a second call does not add to the items of the first.
    _items.clear();
    if (rewards) {
        // Only gains are kept, so an item that the delta takes away is never shown as the reward.
        std::ranges::copy_if(rewards->items(), std::back_inserter(_items),
                             [](const Serverproto::InventoryItem& item) { return ProtoUtil::IsGain(item); });
    }
    _registry = WidgetDependencies()->CreateNewSingleAssetRegistry();
    if (_items.empty()) {
        // Without a gain the image and count stay as they were, while the day and the texts below
        // are still set.
        LogWarning("A streak reward without items");
    } else {
        // The popup has room for one item and shows the first gain. If game data lacks that item,
        // its count is still shown.
        const Serverproto::InventoryItem& first = _items.front();
        const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(first.id());
        AssetUtil::LoadTextureAssetIntoRawImage(item ? Str(item->Icon()) : std::string_view(), _registry,
                                                fields._image);
        fields._countLabel->SetText(Format("X{0}", first.count()));
    }
    // The streak is a zero-based index, so the reward at index 6 is shown as day 7.
    fields._dayLabel->SetText(_lm->Localize("STREAK_REWARD_DAY", streak + 1));
    fields._streakHeader->SetText(_lm->Localize("STREAK_CALENDAR_REWARD_TITLE", streak + 1));
    fields._streakDescription->SetText(_lm->Localize("STREAK_CALENDAR_REWARD_DESC"));
}

void StreakRewardPopupView::ViewShuttingDown() {
    // The registry is made in SetItem, so it is null if the view shuts down before it was given an
    // item.
    if (_registry) {
        _registry->Unload();
    }
    APopupView::ViewShuttingDown();
}

}  // namespace Taviolo
