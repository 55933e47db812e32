/*
 * Drives one daily PvP reward widget: it fills the widget from the player's record and turns a
 * claim tap into a server call, then into a visit to the store. Taps arrive through the dispatch
 * system and must pass both the list of open helpers, shared by all of them, and the guard against
 * unanswered calls. `Initialize` has to run before taps or claims are handled, since it makes the
 * guard, and `Shutdown` undoes its registrations.
 */
#include "events/daily/widgets/daily_pvp_reward_helper.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/saturating.h"
#include "events/daily/widgets/daily_pvp_reward_hosts.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "gamedata/gamedata_domain_controller.h"
#include "gamedata/missing_records.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(DailyPvpRewardHelper);

void DailyPvpRewardHelper::Initialize(const Ref<DailyPvpRewardWidget>& widget) {
    _widget = widget;
    _pvpType = widget->GetPvpType();
    // The widget shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The helper owns the guard, so the guard gets only a weak reference back; a strong one would
    // keep both alive. Reading again is a redraw from the local record, done at once, which is why
    // `finished` is called straight away.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         InitializeDailyPvpReward();
                         finished(true);
                     }});
    InitializeDailyPvpReward();
    _hosts->Open(this);
    _dispatchSystem->Register(this);
}

void DailyPvpRewardHelper::FollowTheDay() {
    if (_guard) {
        _guard->FollowTheDay();
    }
}

uint64_t DailyPvpRewardHelper::ActivityId() const {
    const auto* ids = _gamedataDc->Constants().PlayerActivities();
    if (ids == nullptr) {
        return 0;
    }
    return _pvpType == PvpType::Pvp ? ids->DailyPvp() : ids->SocialDailyPvp();
}

uint64_t DailyPvpRewardHelper::RewardCurrencyId() const {
    const auto& currencies = _gamedataDc->CurrencyIds();
    return _pvpType == PvpType::Pvp ? currencies.DailyPvpReward() : currencies.DailySocialPvpReward();
}

uint64_t DailyPvpRewardHelper::StoreTabId() const {
    // Without the ids of the store's tabs (logged) the store opens as it would from home.
    const auto& tabs = OrEmpty(ReportIfMissing(_gamedataDc->Constants().StoreTabs()));
    return _pvpType == PvpType::Pvp ? tabs.DailyPvpRewardTab() : tabs.SocialDailyPvpRewardTab();
}

void DailyPvpRewardHelper::InitializeDailyPvpReward() {
    if (!_widget) {
        return;
    }
    const uint64_t activityId = ActivityId();
    // Without an activity id there is no lookup, and the widget gets a null activity: it shows as
    // locked unless the reward currency is already held.
    const auto activity = activityId != 0 ? _playerDc->GetActivity(activityId) : nullptr;
    _widget->SetData(_playerDc->Record(), activity, CanPurchaseDailyPvpReward());
    _widget->Show(true);
}

void DailyPvpRewardHelper::TickUpdate() {
    if (!_isShutdown && _widget) {
        _widget->TickUpdate();
    }
}

void DailyPvpRewardHelper::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    if (_guard) {
        _guard->Shutdown();
    }
    _dispatchSystem->Unregister(this);
    // This also ends a claim that this helper still has in flight, so that another open helper can
    // answer taps again.
    _hosts->Close(this);
    // The pending claim's `.silence` check reads this flag. Nothing sets it back, so a helper that
    // was shut down no longer ticks its widget.
    _isShutdown = true;
    _widget = nullptr;
}

bool DailyPvpRewardHelper::CanPurchaseDailyPvpReward() const {
    return _playerDc->GetItemCount(RewardCurrencyId()) > 0;
}

void DailyPvpRewardHelper::PurchaseDailyPvpReward() {
    _gameStateMachine->EnterState<StoreGameState>(
        New<StoreGameState::PurchaseFirstItemOnTabContext>(StoreTabId()), DShowScrimAction::ForStateChange());
}

void DailyPvpRewardHelper::ClaimDailyPvpReward() {
    // Checked apart from the activity, because `ActivityId` would return 0 and the player would be
    // told that the reward is not ready when the game data is at fault.
    if (_gamedataDc->Constants().PlayerActivities() == nullptr) {
        LogError("couldn't find player activity ids constant");
        return;
    }
    const auto activity = _playerDc->GetActivity(ActivityId());
    if (!activity) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("DAILY_PVP_REWARD_NOT_READY_ALERT")});
        return;
    }
    // Saturating, because the values are unsigned and the stars may exceed the goal: 7 of 10
    // leaves 3 missing and raises the alert, while 12 of 10 gives -2 and goes on to the claim,
    // where a plain subtraction would wrap to a huge number.
    const auto missingStars = Saturating::Sub<int32_t>(activity->required_value(), activity->current_value());
    if (missingStars >= 1) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{.Text = _lm->Localize("DAILY_PVP_REWARD_NEED_MORE_STARS_ALERT"),
                             .Arg0 = static_cast<float>(missingStars)});
        return;
    }
    // Taken only after the early returns above, so that from here on just the reply's handlers and
    // `Shutdown` have to release it.
    _claimScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(activity->definition_id());
    const auto claimed = [this](const Message<Serverproto::ClaimActivityResponse>& response) {
        _hosts->ClaimEnded(this);
        _claimScrim.Release();
        // Without validation no reward currency was granted, and there would be nothing to open.
        if (response->validated()) {
            PurchaseDailyPvpReward();
        }
    };
    const auto failed = [this](int64_t code) {
        _hosts->ClaimEnded(this);
        LogError("failed to claim daily pvp reward, error code {0}", code);
        _claimScrim.Release();
        // A claim whose answer never came may have gone through: the guard reads the record again before the
        // next tap claims or opens the reward. A refusal says why: the widget stands as it was.
        _guard->Refused(code);
    };
    // Marked before the call goes out: if a reply were handled within the call, marking it
    // afterwards would leave a claim in flight that nothing ends.
    _hosts->ClaimSent(this);
    _playerService->ClaimActivity(request, {.success = {this, claimed},
                                            .failure = {this, failed},
                                            .silence = {this, &DailyPvpRewardHelper::IsShutdown}});
}

void DailyPvpRewardHelper::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    // Either mode's update redraws the widget; the redraw looks up this helper's own activity.
    if (action.ActivityType == Serverproto::DAILY_PVP_ACTIVITY ||
        action.ActivityType == Serverproto::DAILY_SOCIAL_PVP_ACTIVITY) {
        InitializeDailyPvpReward();
    }
}

void DailyPvpRewardHelper::HandleDispatchAction(DDailyPvpRewardAction action) {
    // Every open widget raises the same tap: the newest open helper alone answers it.
    if (action.ActionType != DDailyPvpRewardAction::Type::Claim || !_hosts->Answers(this) ||
        !_guard->IsSure()) {
        return;
    }
    // Currency in hand means a reward that was granted but not opened yet, so it is opened before
    // anything new is claimed.
    if (CanPurchaseDailyPvpReward()) {
        PurchaseDailyPvpReward();
    } else {
        ClaimDailyPvpReward();
    }
}

}  // namespace Taviolo
