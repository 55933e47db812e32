/*
 * Builds the daily login calendar from the server's reward list, shows the reward and buttons that
 * suit the selected slot, and turns button presses into dispatched actions. Initialize fills the
 * slots and UpdateData writes a state into each one from the player record. SelectListItem then
 * reads that stored state back rather than working it out again, so states must be refreshed
 * before a slot is selected. Claims and purchases are not carried out here: the click handlers
 * only dispatch an action or a short alert. The slot class at the end keeps its index and state,
 * and reports its own taps by index through the dispatch system.
 */
#include "events/daily/login/daily_login_view.h"

#include "app/services/feature_lock_controller.h"
#include "app/services/localization_keys.h"
#include "engine/ui/image.h"
#include "engine/ui/raw_image.h"
#include "engine/ui/rect_transform.h"
#include "events/daily/model/daily_login_actions.h"
#include "framework/assets/asset_registry.h"
#include "framework/assets/asset_util.h"
#include "framework/assets/single_asset_registry.h"
#include "framework/util/engine_util.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "home/model/hud_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "player/widgets/inventory_item_util.h"

namespace Taviolo {

REGISTER_VIEW(DailyLoginView);
REGISTER_TYPE(DailyLoginListItem);

namespace {

constexpr std::string_view FUTURE_DAY_KEY = "DAILY_LOGIN_FUTURE_DAY";
constexpr std::string_view BUYBACK_INELIGIBLE_KEY = "DAILY_LOGIN_EXPIRED_BUYBACK_INELIGIBLE";

}  // namespace

void DailyLoginView::ViewAssetLoaded() {
    ADailyCalendarView::ViewAssetLoaded();
    SerializedFields& fields = Fields();
    // The archetype is passed to InitializeDailyLoginListItem for each reward, so it is hidden
    // here to keep it from showing as a slot of its own.
    fields.DailyLoginListItemArchetype->GetSceneObject()->SetActive(false);
    const std::string monthKey =
        LocalizationKeys::GetMonth(_playerDc->Record().current_calendar_date().month());
    // A month without a key leaves the label blank instead of looking up an empty key.
    fields.MonthLabel->SetText(monthKey.empty() ? std::string() : _lm->Localize(monthKey));
    // Constants, cost and item are each checked for null, so with gamedata missing the button
    // keeps the price or picture it was authored with.
    if (const Gamedata::Constants* constants = _gamedataDc->GetConstants()) {
        if (const Gamedata::ItemCount* cost = constants->DailyLoginExpiredBuybackCost()) {
            fields.BuyExpiredDailyLoginButton->SetCost(cost->Count(), cost->ItemId());
            if (const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(cost->ItemId())) {
                AssetUtil::LoadTextureAssetIntoRawImage(Str(item->Icon()), _assetRegistry,
                                                        fields.BuyExpiredDailyLoginButton->CostImage());
            }
        }
    }
    fields.ClaimDailyLoginButton->Clicked.Add({this, &DailyLoginView::ClaimClicked});
    fields.ClaimDailyLoginBonusButton->Clicked.Add({this, &DailyLoginView::ClaimBonusClicked});
    fields.VipButton->Clicked.Add({this, [this] {
                                       _dispatchSystem->Dispatch(
                                           DDailyLoginViewAction{DDailyLoginViewAction::Type::VipClicked});
                                   }});
    fields.WatchVideoButton->Clicked.Add(
        {this, [this] {
             _dispatchSystem->Dispatch(DDailyLoginViewAction{DDailyLoginViewAction::Type::ClaimBonusRva});
         }});
    // The buy button goes through the cost controller rather than its Clicked event, which is why
    // ViewShuttingDown unregisters it separately from the other buttons.
    _costController->Register(fields.BuyExpiredDailyLoginButton, {this, &DailyLoginView::BuyExpiredClicked});
    fields.InfoButton->Clicked.Add({this, &DailyLoginView::ToggleInfoContainer});
    fields.InfoContainerCloseButton->Clicked.Add({this, &DailyLoginView::ToggleInfoContainer});
}

// Undoes the hookups of ViewAssetLoaded before the base class shuts down, while the fields are
// still needed. A button given a handler there has to be added to this list too.
void DailyLoginView::ViewShuttingDown() {
    SerializedFields& fields = Fields();
    for (const Ref<Button>& button :
         {fields.ClaimDailyLoginButton, fields.ClaimDailyLoginBonusButton, fields.VipButton,
          fields.WatchVideoButton, fields.InfoButton, fields.InfoContainerCloseButton}) {
        button->Clicked.RemoveAllOf(this);
    }
    _costController->Unregister(fields.BuyExpiredDailyLoginButton);
    ADailyCalendarView::ViewShuttingDown();
}

// Stores the message first, because both the slot states and the later selection read it. Slots
// are made in reward order, so slot index 0 is day 1 of the month, and the rewards list must stay
// aligned with the slots.
void DailyLoginView::Initialize(const Message<Serverproto::DailyLogin>& dailyLogin) {
    _dailyLogin = dailyLogin;
    for (int index = 0; index < _dailyLogin->rewards_size(); ++index) {
        const Serverproto::ItemCount& reward = _dailyLogin->rewards(index);
        InitializeDailyLoginListItem(Fields().DailyLoginListItemArchetype, index, reward.item_id(),
                                     static_cast<int64_t>(reward.count()));
    }
    UpdateData();
}

// Changes the slots only. The reward details and buttons of the selected slot keep their old look
// until SelectListItem runs again.
void DailyLoginView::UpdateData() {
    for (const Ref<DailyLoginListItem>& item : Slots()) {
        SetListItemState(item);
    }
}

// Gathers the bonus conditions and leaves the decision to DailyLoginCalendar. The day counts from
// 1, unlike a slot's index. Without a daily login message the video bonus counts as unavailable,
// so a call before Initialize does not dereference null.
DailyLoginView::DayState DailyLoginView::GetCalendarDayState(int calendarDay) {
    const Serverproto::Player& player = _playerDc->Record();
    const DailyLoginCalendar::BonusConditions bonus{
        .IsVip = _playerDc->IsVip(),
        .VipUnlocked = _featureLockController->IsUnlocked(Gamedata::LockableFeature::Vip, false),
        .BonusUnlocked =
            _featureLockController->IsUnlocked(Gamedata::LockableFeature::DailyLoginBonus, false),
        .CanClaimRvaBonus = _dailyLogin && _dailyLogin->canclaimrvabonus()};
    return DailyLoginCalendar::DayState(player.daily_login_status(), player.current_calendar_date().day(),
                                        calendarDay, bonus);
}

void DailyLoginView::SetListItemState(const Ref<DailyLoginListItem>& listItem) {
    const Serverproto::Player& player = _playerDc->Record();
    const Serverproto::DailyLoginStatus& status = player.daily_login_status();
    const int calendarDay = listItem->Index() + 1;
    const auto day = static_cast<uint64_t>(calendarDay);
    // The starting day and the calendar day are compared separately, since the status may name a
    // different day from today's date. For index 4 both are compared with 5.
    listItem->SetState(GetCalendarDayState(calendarDay), day == status.starting_day_today(),
                       day == player.current_calendar_date().day(), status.today_bonus_granted());
}

int DailyLoginView::DaysUntil(const DailyLoginListItem& listItem) const {
    // The index is one less than the slot's day, hence the added 1: with today the 7th, the slot
    // of the 10th has index 9 and gives 9 - 7 + 1 = 3. The cast to int keeps the subtraction
    // signed, so an earlier day gives zero or less rather than a huge number.
    return listItem.Index() - static_cast<int>(_playerDc->Record().current_calendar_date().day()) + 1;
}

void DailyLoginView::SelectListItem(const Ref<DailyLoginListItem>& listItem) {
    ADailyCalendarView::SelectListItem(listItem);
    SerializedFields& fields = Fields();
    FrameSlot(fields.SelectedBorder, *listItem);

    const DayState state = listItem->State();
    const Serverproto::ItemCount& reward = _dailyLogin->rewards(listItem->Index());
    uint64_t count = reward.count();
    // Only a multiplier of 2 or more changes the amount, so an unset 0 cannot wipe out the reward
    // shown. A count of 50 with a multiplier of 3 shows 150; with 0 or 1 it stays 50.
    if (state == DayState::CanClaimVipBonus && _dailyLogin->vipmultiplier() >= 2) {
        count *= _dailyLogin->vipmultiplier();
    } else if (state == DayState::CanClaimRvaBonus && _dailyLogin->rvamultiplier() >= 2) {
        count *= _dailyLogin->rvamultiplier();
    }
    ShowRewardDetails(reward.item_id(), count);

    const bool isVip = _playerDc->IsVip();
    const bool isBonus = state == DayState::CanClaimVipBonus || state == DayState::CanClaimRvaBonus;
    const bool isExpired = state == DayState::ExpiredCanBuy || state == DayState::ExpiredCannotBuyYet;
    // A future day also shows the claim button, but disabled, and ClaimClicked answers a press on
    // it with the days left to wait.
    EngineUtil::SetActive(fields.ClaimDailyLoginButton,
                          state == DayState::CanClaim || state == DayState::FutureDay);
    fields.ClaimDailyLoginButton->SetInteractable(state == DayState::CanClaim);
    EngineUtil::SetActive(fields.ClaimDailyLoginBonusButton, isBonus);
    // In the VIP bonus state a player who is not VIP sees this button disabled beside the enabled
    // VIP button. In the video bonus state it is enabled for everyone.
    fields.ClaimDailyLoginBonusButton->SetInteractable(state == DayState::CanClaimRvaBonus ||
                                                       (isBonus && isVip));
    fields.BonusEligibilityContainer->SetActive(isBonus);
    EngineUtil::SetActive(fields.VipButton, state == DayState::CanClaimVipBonus);
    fields.VipButton->SetInteractable(state == DayState::CanClaimVipBonus);
    EngineUtil::SetActive(fields.WatchVideoButton, state == DayState::CanClaimRvaBonus);
    fields.WatchVideoButton->SetInteractable(state == DayState::CanClaimRvaBonus);
    EngineUtil::SetActive(fields.BuyExpiredDailyLoginButton, isExpired);
    fields.BuyExpiredDailyLoginButton->SetInteractable(state == DayState::ExpiredCanBuy);
    EngineUtil::SetActive(fields.BuybackBlockedByPreviousDayLabel, state == DayState::ExpiredCannotBuyYet);
    EngineUtil::SetActive(fields.AvailableInLabel, state == DayState::FutureDay);

    if (state == DayState::CanClaimVipBonus && !_dailyLogin->vipclaimbonustext().empty()) {
        fields.ClaimDailyLoginBonusLabel->SetText(_lm->Localize(_dailyLogin->vipclaimbonustext()));
    } else if (state == DayState::CanClaimRvaBonus && !_dailyLogin->rvaclaimbonustext().empty()) {
        fields.ClaimDailyLoginBonusLabel->SetText(_lm->Localize(_dailyLogin->rvaclaimbonustext()));
    }
    if (state == DayState::ExpiredCannotBuyYet) {
        // The index doubles as the number of the day before: the slot of day 5 has index 4, so the
        // text names day 4 as the one blocking the purchase.
        fields.BuybackBlockedByPreviousDayLabel->SetText(
            _lm->Localize(BUYBACK_INELIGIBLE_KEY, listItem->Index()));
    }
    if (state == DayState::FutureDay) {
        fields.AvailableInLabel->SetText(_lm->Localize(FUTURE_DAY_KEY, DaysUntil(*listItem)));
    }
}

void DailyLoginView::ToggleInfoContainer() {
    const Ref<SceneObject>& info = Fields().InfoContainer;
    info->SetActive(!info->IsActiveSelf());
}

// Checks the button itself because a press on a disabled one is answered too, with an alert for a
// future day. In other states such a press does nothing.
void DailyLoginView::ClaimClicked() {
    if (Fields().ClaimDailyLoginButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DDailyLoginViewAction{DDailyLoginViewAction::Type::Claim});
    } else if (SelectedItem() && SelectedItem()->State() == DayState::FutureDay) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(FUTURE_DAY_KEY, DaysUntil(*SelectedItem()))});
    }
}

// One button serves both bonuses, so the selected slot's state picks the action. For the video
// bonus it is the same action that WatchVideoButton sends.
void DailyLoginView::ClaimBonusClicked() {
    if (!SelectedItem()) {
        return;
    }
    if (SelectedItem()->State() == DayState::CanClaimRvaBonus) {
        _dispatchSystem->Dispatch(DDailyLoginViewAction{DDailyLoginViewAction::Type::ClaimBonusRva});
    } else if (SelectedItem()->State() == DayState::CanClaimVipBonus) {
        _dispatchSystem->Dispatch(DDailyLoginViewAction{DDailyLoginViewAction::Type::ClaimBonusVip});
    }
}

// Same pattern as ClaimClicked: an enabled button dispatches the purchase, and a disabled one
// explains which earlier day has to be dealt with first.
void DailyLoginView::BuyExpiredClicked() {
    if (Fields().BuyExpiredDailyLoginButton->IsInteractable()) {
        _dispatchSystem->Dispatch(DDailyLoginViewAction{DDailyLoginViewAction::Type::BuyExpired});
    } else if (SelectedItem() && SelectedItem()->State() == DayState::ExpiredCannotBuyYet) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize(BUYBACK_INELIGIBLE_KEY, SelectedItem()->Index())});
    }
}

Ref<RectTransform> DailyLoginView::ClaimButtonTransform() const {
    return Fields().ClaimDailyLoginButton->GetRectTransform();
}

void DailyLoginView::ShowScrim(bool show) {
    Fields().Scrim->SetActive(show);
}

// --- A slot

void DailyLoginListItem::Initialize(const Ref<WidgetDependencyContainer>& dependencies, int index,
                                    std::string_view iconName, int64_t itemCount) {
    _dispatch = dependencies->DispatchSystem();
    _registry = dependencies->CreateNewSingleAssetRegistry();
    _button->Clicked.Add({this, &DailyLoginListItem::ButtonClicked});
    _index = index;
    _dayLabel->SetText(std::to_string(index + 1));
    AssetUtil::LoadTextureAssetIntoRawImage(iconName, _registry, _image);
    _countLabel->SetText(dependencies->LocManager()->Localize("DAILY_LOGIN_REWARD_COUNT", itemCount));
    // The marks start hidden, and the first SetState call shows those that apply. The mask and the
    // effect frame are optional fields, so they are checked for null wherever they are used.
    _claimedScrim->SetActive(false);
    _canBuyExpiredIndicator->SetActive(false);
    if (_itemDisabledMask) {
        _itemDisabledMask->SetActive(false);
    }
    if (VfxFrame) {
        VfxFrame->SetActive(false);
    }
}

void DailyLoginListItem::SetState(DailyLoginDayState state, bool isTodaysStartingDay,
                                  bool isCurrentCalendarDay, bool todayBonusGranted) {
    using State = DailyLoginDayState;
    _state = state;
    // A slot waiting for its bonus already looks claimed, because the day's basic reward has been
    // taken by then.
    _claimedScrim->SetActive(state == State::CanClaimVipBonus || state == State::CanClaimRvaBonus ||
                             state == State::Claimed);
    _claimedBonus->SetActive(isTodaysStartingDay && todayBonusGranted);
    _canBuyExpiredIndicator->SetActive(state == State::ExpiredCanBuy || state == State::ExpiredCannotBuyYet);
    // The starting day takes precedence over the calendar day when both fall on one slot. Without
    // a sprite for it, such a slot keeps its background and does not get the calendar day's colour
    // either.
    if (isTodaysStartingDay) {
        if (_todaysStartingDayBackgroundSprite) {
            _background->SetSprite(_todaysStartingDayBackgroundSprite);
        }
    } else if (isCurrentCalendarDay) {
        _background->SetColor(_currentCalendarDayBackgroundColor);
    }
}

// Touches only the claimed scrim and the optional mask, leaving the bonus mark, buy-back indicator
// and background alone. Bonus states do not count as claimed here, unlike in the longer overload.
void DailyLoginListItem::SetState(DailyLoginDayState state) {
    _state = state;
    _claimedScrim->SetActive(state == DailyLoginDayState::Claimed);
    if (_itemDisabledMask) {
        _itemDisabledMask->SetActive(state == DailyLoginDayState::FutureDay);
    }
}

void DailyLoginListItem::EnableVfx() {
    if (VfxFrame) {
        VfxFrame->SetActive(true);
    }
}

void DailyLoginListItem::ButtonClicked() {
    // The dispatch system is null before Initialize and after Shutdown, and a tap is then ignored.
    if (_dispatch) {
        _dispatch->Dispatch(DDailyLoginListItemAction{_index});
    }
}

// Unloads the slot's own asset registry, created in Initialize, before letting go of it. Clearing
// both references means a repeated call skips the unload.
void DailyLoginListItem::Shutdown() {
    _button->Clicked.RemoveAllOf(this);
    if (_registry) {
        _registry->Unload();
    }
    _registry = nullptr;
    _dispatch = nullptr;
}

}  // namespace Taviolo
