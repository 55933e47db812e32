/*
 * Runs the daily activities tab: it fills the view with the player's activities and energy gifts,
 * sends claims to the server and shows rewards and level-ups. A claim arrives as a dispatched
 * action, is checked against the player's data and the guard, puts up a scrim and ends in
 * callbacks that release it. Activities that need an ad take a detour and are claimed only after
 * the placement action reports success. TickUpdate keeps the tab current by itself, re-entering
 * the state after the day's end and refreshing when a gift opens or expires.
 */
#include "events/daily/activities/daily_activity_controller.h"

#include <algorithm>

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/lists.h"
#include "engine/core/saturating.h"
#include "events/daily/activities/daily_activity_view.h"
#include "events/daily/model/daily_activity_actions.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/player_service.h"
#include "player/ad_reward/ad_reward_controller.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"
#include "units/details/unit_details_game_state.h"
#include "units/model/card_list_actions.h"
#include "units/services/card_unlock_tracker_controller.h"
#include "units/spell_upgrade/spell_upgrade_game_state.h"

namespace Taviolo {
namespace {

// Decides which activity updates rebuild the list. A type not listed here falls to the default and
// leaves the tab as it is until something else refreshes it.
bool IsDailyType(Serverproto::PlayerActivityType type) {
    switch (type) {
        case Serverproto::DAILY_PLAYER_ACTIVITY:
        case Serverproto::DAILY_COMPLETE_ALL:
        case Serverproto::TUTORIAL_PLAYER_ACTIVITY:
        case Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY:
        case Serverproto::DAILY_OPTIONAL_ACTIVITY:
            return true;
        default:
            return false;
    }
}

}  // namespace

REGISTER_TYPE(DailyActivityController);

void DailyActivityController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The tab shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Runs when the guard wants the record read again. The gifts are fetched before
    // UpdateViewData, which shows the stored list and does not fetch it itself.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         _energyGifts = _energyUtil->GetEnergyData();
                         UpdateViewData();
                         finished(true);
                     }});
    _energyGifts = _energyUtil->GetEnergyData();
    LoadAndRegisterView<DailyActivityView>(
        {this, [this, context](const Ref<DailyActivityView>& view) {
             // Set before UpdateViewData, which does nothing without a view; the selection below
             // in turn needs the list that UpdateViewData fills.
             _view = view;
             UpdateViewData();
             if (const auto daily = Cast<PlayerActivityGameState::DailyContext>(context)) {
                 // An id of 0 means none was asked for. A chosen activity takes precedence over a
                 // highlighted reward.
                 if (daily->SelectedActivityId != 0) {
                     _view->SelectPlayerActivity(daily->SelectedActivityId);
                 } else if (daily->RewardIdHighlight != 0) {
                     _view->SelectFirstActivityWithReward(daily->RewardIdHighlight);
                 }
             }
             ShowNewUnlocks();
             FeatureInitializeFinish(context);
             _dispatchSystem->Dispatch(DKelvoSdkShowVgp{"activities", true});
         }});
}

void DailyActivityController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    // An answer silenced by the shutdown never lifts the scrim.
    _adScrim.Release();
    AFeatureController::Shutdown();
}

Ref<GameStateTransitionContext> DailyActivityController::CreateContext() {
    return New<PlayerActivityGameState::DailyContext>();
}

void DailyActivityController::TickUpdate() {
    AFeatureController::TickUpdate();
    // Once the re-entry has been requested, further ticks must not request it again.
    if (_dayEnded) {
        return;
    }
    // A plain sum near the uint64 limit would wrap to a small number and look like a day long
    // over; the saturating one stays at the limit.
    const DateTime refreshAt = Chronos::FromServerTimestampS(
        Saturating::Add<uint64_t>(_playerDc->Record().day_end_timestamp(), DAY_END_REFRESH_DELAY_S));
    if (refreshAt < Chronos::SyncedRealTimeUtc()) {
        // Leaving refetches the player, so the tab comes back with the new day's activities.
        _dayEnded = true;
        EnterState<PlayerActivityGameState>(New<PlayerActivityGameState::DailyContext>());
        return;
    }
    // Holds once per turn: UpdateViewData moves _nextGiftTurn to the next opening or expiry, or to
    // the maximum when there is none. The chosen activity is read first, before the list is filled
    // anew.
    if (_view && _nextGiftTurn <= Chronos::SyncedRealTimeUtc()) {
        // The activity that the player, or the way in, chose stays chosen, as it would entered again, unless
        // a gift is open now, which an entry chooses first.
        const Message<Serverproto::PlayerActivity> chosen = _view->SelectedPlayerActivity();
        _energyGifts = _energyUtil->GetEnergyData();
        UpdateViewData();
        if (chosen && !Lists::Any(_energyGifts, &DailyEnergyGiftListItemData::ReadyToBeClaimed)) {
            _view->SelectPlayerActivity(chosen->definition_id());
        }
    }
    if (_view) {
        _view->TickUpdate();
    }
}

// Shows the stored gifts and works out when they next change. At 100, with an unclaimed gift
// opening at 400 and a listed one expiring at 250, the next turn is 250; computed again at 250, it
// becomes 400. Callers that expect changed gifts have to refresh _energyGifts first.
void DailyActivityController::UpdateViewData() {
    if (!_view) {
        return;
    }
    _view->SetData(_playerDc->GetDailyPlayerActivities(), _energyGifts);
    const DateTime now = Chronos::SyncedRealTimeUtc();
    _nextGiftTurn = DateTime::Max();
    for (const auto& tracker : _playerDc->Record().energy_trackers()) {
        for (const auto& gift : tracker.daily_gifts()) {
            const DateTime opens = Chronos::FromServerTimestampS(gift.start_timestamp());
            // Strictly in the future, here and for the expiry below. A moment already reached
            // would satisfy TickUpdate on each tick and rebuild the list every time.
            if (!gift.claimed() && now < opens) {
                _nextGiftTurn = std::min(_nextGiftTurn, opens);
            }
        }
    }
    for (const DailyEnergyGiftListItemData& gift : _energyGifts) {
        if (now < gift.ExpireTimeUtc) {
            _nextGiftTurn = std::min(_nextGiftTurn, gift.ExpireTimeUtc);
        }
    }
}

void DailyActivityController::ShowNewUnlocks() {
    if (_cardUnlockTrackerController->HasNewUnlocks()) {
        _cardUnlockTrackerController->Show();
    }
}

void DailyActivityController::HideScrims() {
    _adScrim.Release();
    _requestScrim.Release();
}

void DailyActivityController::HandleDispatchAction(DPlayerActivityClaimAction action) {
    const auto activity = _playerDc->GetActivity(action.ActivityId);
    if (!activity || !_guard->IsSure()) {
        return;
    }
    // Handled before the progress check, which an ad activity does not go through. The id is kept
    // for the claim that follows the ad, and the scrim stays up in the meantime.
    if (activity->type() == Serverproto::DAILY_WATCH_AD_PLAYER_ACTIVITY) {
        _watchAdActivityId = activity->definition_id();
        _adScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
        _dispatchSystem->Dispatch(DKelvoSdkShowRewardInterstitialAction{Serverproto::DailyActivityBonus});
        return;
    }
    // A count of 3 out of 5 stops here with an alert; 5 out of 5 goes on to the claim.
    if (activity->current_value() < activity->required_value()) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PLAYER_ACTIVITY_INCOMPLETE")});
        return;
    }
    ClaimActivity(*activity, action.SelectedOption);
}

void DailyActivityController::ClaimActivity(const Serverproto::PlayerActivity& activity,
                                            uint64_t rewardChoice) {
    // Read now and captured by value: the activity is a reference that the callbacks, which run
    // later, must not rely on.
    const bool completeAll = activity.type() == Serverproto::DAILY_COMPLETE_ALL;
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(activity.definition_id());
    request->set_reward_choice(rewardChoice);
    const auto claimed = [this, completeAll](const Message<Serverproto::ClaimActivityResponse>& response) {
        // A claim that the server did not validate granted nothing, so nothing is celebrated.
        if (!response->validated()) {
            return;
        }
        if (completeAll) {
            _kelvoSdk->SetUserAttribute("DAILY_COMPLETE_TS",
                                        Chronos::ToLocalTime(Chronos::SyncedRealTimeUtc()));
            if (_view) {
                _view->CelebrateCompleteAllClaimActivity(response->inventory_delta());
            }
        } else if (_view) {
            _view->CelebrateClaimActivity(response->inventory_delta());
        }
    };
    // Neither claimed nor ClaimFailed lifts the scrim, so this callback has to. It does so before
    // a level-up popup is requested.
    const auto done = [this] {
        HideScrims();
        ShowLevelUpsIfNecessary();
    };
    _playerService->ClaimActivity(request, {.success = {this, claimed},
                                            .failure = {this, &DailyActivityController::ClaimFailed},
                                            .done = {this, done},
                                            .silence = {this, &DailyActivityController::IsShutdown}});
}

void DailyActivityController::ClaimFailed(int64_t code) {
    // The list stays as it was: without a word the player's claim would seem lost.
    _guard->Refused(code);
}

void DailyActivityController::HandleDispatchAction(DKelvoSdkPlacementShownAction action) {
    if (action.RewardType != Serverproto::DailyActivityBonus) {
        return;
    }
    // On success the scrim stays up during the claim, whose done callback lifts it; without
    // success there is no claim to wait for.
    if (action.Success) {
        ClaimWatchAdActivity();
    } else {
        HideScrims();
    }
    // Cleared only now, after ClaimWatchAdActivity has copied the id into its request; earlier,
    // the claim would carry 0.
    _watchAdActivityId = 0;
}

void DailyActivityController::ClaimWatchAdActivity() {
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(_watchAdActivityId);
    const auto claimed = [this](const Message<Serverproto::ClaimActivityResponse>& response) {
        // Unlike ClaimActivity, which just returns here, an unvalidated ad claim is announced by
        // an action.
        if (!response->validated()) {
            _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
            return;
        }
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<AdRewardController>(),
                                New<AdRewardController::Context>(Share(response->inventory_delta()))});
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to claim daily activity for watch ad");
        // An answer that never came may have granted the reward: the record read again shows it.
        if (!_guard->Failed(code)) {
            _dispatchSystem->Dispatch(DKelvoSdkRewardInterstitialValidationFailAction{});
        }
    };
    _playerService->ClaimActivity(request,
                                  {.success = {this, claimed},
                                   .failure = {this, failed},
                                   .done = {this,
                                            [this] {
                                                HideScrims();
                                                _dispatchSystem->Dispatch(DKelvoSdkRewardClaimEndedAction{});
                                            }},
                                   .silence = {this, &DailyActivityController::IsShutdown}});
}

// Four checks come before anything is sent: constants known, gift not closed, guard sure, item
// below its cap. Of these, the cap check is the one that raises an alert here.
void DailyActivityController::HandleDispatchAction(DDailyEnergyGiftClaimAction action) {
    const auto* constants = _gamedataDc->GetEnergyConstantsFromEnergyId(action.EnergyItemId);
    if (constants == nullptr) {
        // Without its constants the cap is unknown, and the server would refuse the claim as well.
        LogError("No energy constants for the energy item {0}", action.EnergyItemId);
        return;
    }
    // A gift whose window has closed while the tab stood open is gone: the server has none to give.
    const auto gift =
        std::ranges::find(_energyGifts, action.EnergyItemId, &DailyEnergyGiftListItemData::EnergyItemId);
    if (gift != _energyGifts.end() && !gift->ReadyToBeClaimed()) {
        return;
    }
    if (!_guard->IsSure()) {
        return;
    }
    // With a cap of 100, holding 100 raises the alert and holding 99 still sends the claim. The
    // size of the gift plays no part.
    if (_playerDc->GetItemCount(action.EnergyItemId) >= static_cast<int64_t>(constants->GlobalCap())) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("ENERGY_GIFT_CLAIM_AT_CAP")});
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimDailyEnergyGiftRequest>();
    request->set_energy_item_id(action.EnergyItemId);
    const auto claimed = [this](const Message<Serverproto::ClaimDailyEnergyGiftResponse>& response) {
        if (_view) {
            _view->CelebrateEnergyClaim(response->inventory_delta());
        }
        // Reads the gifts again after the claim, since UpdateViewData would otherwise show the
        // stored list from before it.
        _energyGifts = _energyUtil->GetEnergyData();
        UpdateViewData();
        HideScrims();
    };
    _playerService->ClaimEnergyGift(request, {.success = {this, claimed},
                                              .failure = {this,
                                                          [this](int64_t code) {
                                                              // This call has no done callback, so success and
                                                              // failure each lift the scrim themselves.
                                                              HideScrims();
                                                              _guard->Refused(code);
                                                          }},
                                              .silence = {this, &DailyActivityController::IsShutdown}});
}

void DailyActivityController::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    if (_view && IsDailyType(action.ActivityType)) {
        UpdateViewData();
    }
}

void DailyActivityController::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    ShowNewUnlocks();
}

void DailyActivityController::HandleDispatchAction(DPlayerXpContainerAction) {
    EnterState<PlayerProfileGameState>();
}

void DailyActivityController::HandleDispatchAction(DUnitListItemAction action) {
    // The view decides by the owner identifier whether the click is one of its own; without a view
    // the click is ignored.
    if (action.Type != DUnitListItemAction::ActionType::Clicked || !_view ||
        !_view->ShouldHandleUnitListItemAction(action.OwnerIdentifier)) {
        return;
    }
    EnterState<UnitDetailsGameState>(New<UnitDetailsGameState::Context>(
        _playerDc->PlayerId(), action.UnitDefinitionId, std::vector<uint64_t>{}, true, nullptr));
}

void DailyActivityController::HandleDispatchAction(DSpellListItemAction action) {
    if (!_view || !_view->ShouldHandleSpellListItemAction(action.SpellDefinitionId, action.OwnerIdentifier)) {
        return;
    }
    EnterState<SpellUpgradeGameState>(
        New<SpellUpgradeGameState::Context>(action.SpellDefinitionId, true, -1, std::vector<uint64_t>{}));
}

void DailyActivityController::HandleDispatchAction(DPopupControllerAction action) {
    // The second half of ShowLevelUpsIfNecessary: the season popup waited for the player's
    // level-up popup to close. The cast yields null for another kind of controller, so the closing
    // of other popups changes nothing.
    if (action.Action == DPopupControllerAction::ActionType::Close &&
        Cast<PlayerLevelUpController>(action.PopupController)) {
        ShowPassportSeasonLevelUp();
    }
}

void DailyActivityController::ShowLevelUpsIfNecessary() {
    // One popup at a time. With both level-ups pending, the player's comes first and its closing
    // brings the season's; with only the season's pending, that one is requested at once.
    if (_playerDc->PendingPlayerLevelUp()) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PlayerLevelUpController>()});
        return;
    }
    ShowPassportSeasonLevelUp();
}

void DailyActivityController::ShowPassportSeasonLevelUp() {
    // Does nothing without a pending season level-up, so callers need not check.
    if (_playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
}

}  // namespace Taviolo
