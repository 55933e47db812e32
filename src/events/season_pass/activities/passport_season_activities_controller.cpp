/*
 * Runs the activities page from the player's record and keeps it in step with what the server
 * grants. Initialize samples the level and xp, loads the page and a scrim view, then binds the
 * page. Claims and level purchases go out under a request scrim, and only while the guard is sure
 * of the record. Inventory deltas are compared with the last sample to animate the xp bar and to
 * open the level-up popup when the level has changed. The sample is therefore replaced only after
 * that comparison. A timer reenters the season state shortly after the current week ends.
 */
#include "events/season_pass/activities/passport_season_activities_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "app/kit/scrims/scrim_view.h"
#include "app/services/localization_extensions.h"
#include "events/season_pass/activities/passport_season_activities_view.h"
#include "events/season_pass/screen/passport_season_game_state.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/popups/popup_actions.h"
#include "framework/states/game_state_machine.h"
#include "framework/time/chronos.h"
#include "framework/time/procrastinator.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

REGISTER_TYPE(PassportSeasonActivitiesController);

namespace {

// Both kinds refresh the page when they change, but only SEASONAL_PLAYER_ACTIVITY needs the gold
// pass to be claimed.
bool IsSeasonal(Serverproto::PlayerActivityType type) {
    return type == Serverproto::SEASONAL_PLAYER_ACTIVITY ||
           type == Serverproto::SEASONAL_FREE_PLAYER_ACTIVITY;
}

}  // namespace

void PassportSeasonActivitiesController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    _season = _passportSeasonUtility->GetCurrentActivePassportSeason();
    if (_season == nullptr) {
        FeatureInitializeFailed("No active season found for PassportSeasonActivitiesController");
        return;
    }
    // The first inventory delta is compared with this sample; without it the bar would start from
    // level 0 and 0 xp.
    SampleLastKnown();
    // The page shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The sample is taken again before the page is rebound, so that xp gained behind a lost answer
    // is shown at once and not animated by the next delta. Nothing is selected, and the read
    // reports success straight away because it only uses local data.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         SampleLastKnown();
                         ShowAsRead(0);
                         finished(true);
                     }});
    // The page and the scrim view load as separate jobs. FinishInitialization is handed to the
    // executor as its completion, because it needs the page to bind to.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add(CreateLoadViewJob<PassportSeasonActivitiesView>(false));
    jobs->Add({this, [this](Action loaded) {
                   const auto keep = [this, loaded](const Ref<TransientScrimView>& scrim) {
                       _transientScrimView = scrim;
                       loaded();
                   };
                   _viewController->Load<TransientScrimView>({this, keep},
                                                             {this, &AFeatureController::IsShutdown}, false);
               }});
    jobs->Execute({this, [this, context] { FinishInitialization(context); }});
}

void PassportSeasonActivitiesController::FinishInitialization(
    const Ref<GameStateTransitionContext>& context) {
    _view = GetView<PassportSeasonActivitiesView>();
    if (!_view) {
        return;
    }
    _view->Show(true);
    _newActivitiesUnlockedTime = PassportSeasonUtility::GetNextWeekEndTimeOfSeason(_season);
    // Without a next week end there is no timer and the tab stays as it is. Otherwise a week that
    // ends at 12:00:00 brings the refresh just after 12:00:03.
    if (_newActivitiesUnlockedTime) {
        _newActivitiesUnlockedTime =
            _newActivitiesUnlockedTime->AddSeconds(static_cast<double>(NEW_ACTIVITIES_REFRESH_DELAY_S));
    }

    // An activity named by the context wins. Failing that, the unlocked weeks are searched in
    // order for the highlighted reward, and the search stops at the first match. 0 means that no
    // activity is preselected.
    uint64_t selected = 0;
    if (const auto activities = Cast<PassportSeasonGameState::ActivitiesContext>(context)) {
        selected = activities->SelectedActivityId;
        if (selected == 0 && activities->RewardIdHighlight != 0) {
            const auto weeks = List(_season->Weeks());
            for (int week = 0; week < weeks.size() && selected == 0; ++week) {
                if (PassportSeasonUtility::IsWeekUnlocked(_season, week)) {
                    selected = FindFirstActivityWithReward(*weeks[week], activities->RewardIdHighlight);
                }
            }
        }
    }
    ShowAsRead(selected);
    FeatureInitializeFinish(context);
    _dispatchSystem->Dispatch(DPassportSeasonControllerInitialized{});
}

uint64_t PassportSeasonActivitiesController::FindFirstActivityWithReward(
    const Gamedata::PassportSeasonWeek& week, uint64_t rewardItemId) const {
    for (const uint64_t activityId : List(week.Activities())) {
        const auto activity = _playerDC->GetActivity(activityId);
        // The week lists activity ids from gamedata; one without an activity in the player's data
        // is passed over.
        if (!activity) {
            continue;
        }
        for (const auto& reward : activity->rewards()) {
            if (reward.id() == rewardItemId) {
                return activity->definition_id();
            }
        }
    }
    return 0;
}

void PassportSeasonActivitiesController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    if (_guard) {
        _guard->Shutdown();
    }
    if (_transientScrimView) {
        // The member is emptied before the release, so nothing can reach the released view through
        // it and a second shutdown does not release it twice.
        _viewController->Release(std::exchange(_transientScrimView, nullptr));
    }
    AFeatureController::Shutdown();
}

void PassportSeasonActivitiesController::TickUpdate() {
    AFeatureController::TickUpdate();
    // The time is cleared before the state is entered, so later ticks of this controller do not
    // ask for the transition again. The fetch is requested first because it applies to the next
    // transition, which is the one started here.
    if (_newActivitiesUnlockedTime && *_newActivitiesUnlockedTime < Chronos::SyncedRealTimeUtc()) {
        // Leaving fetches the player, and with it the new week's activities.
        _newActivitiesUnlockedTime.reset();
        _gameStateMachine->ForceGetPlayerNextTransition();
        EnterState<PassportSeasonGameState>(New<PassportSeasonGameState::ActivitiesContext>());
        return;
    }
    if (_view) {
        _view->TickUpdate();
    }
}

Ref<GameStateTransitionContext> PassportSeasonActivitiesController::CreateContext() {
    return New<PassportSeasonGameState::ActivitiesContext>();
}

// Entering and the guard's read after a lost answer bind the page alike: a level that the server sold
// behind a lost answer shows as bought, and Buy offers the next one.
void PassportSeasonActivitiesController::ShowAsRead(uint64_t selectActivityId) {
    if (!_view) {
        return;
    }
    _view->SetSeason(_season, _passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason(),
                     PassportSeasonUtility::GetNextWeekEndTimeOfSeason(_season));
    UpdateViewActivities(selectActivityId);
    _view->SetPassportLevel(_passportSeasonUtility->GetPlayerPassportSeasonLevel(_season),
                            _playerDC->GetItemCount(_season->XpItem()));
}

void PassportSeasonActivitiesController::UpdateViewActivities(uint64_t selectActivityId) {
    if (_view) {
        _view->SetActivities(_playerDC->GetPassportSeasonPlayerActivities(), selectActivityId);
    }
}

int PassportSeasonActivitiesController::LevelCount() const {
    return List(OrEmpty(_gamedataDC->Constants().PassportSeasonLevelTable()).XpRequired()).size();
}

// Overwrites the baseline that TryAnimateXp and the purchase preview work from, so it must not run
// before a pending delta has been compared.
void PassportSeasonActivitiesController::SampleLastKnown() {
    _lastKnownPlayerPassportLevel = _passportSeasonUtility->GetPlayerPassportSeasonLevel(_season);
    _lastKnownPlayerPassportXpAmount = _playerDC->GetItemCount(_season->XpItem());
}

void PassportSeasonActivitiesController::HandleDispatchAction(DPassportSeasonActivitiesViewAction action) {
    using enum DPassportSeasonActivitiesViewAction::Type;
    if (!_view) {
        return;
    }
    const auto xpRequired = List(OrEmpty(_gamedataDC->Constants().PassportSeasonLevelTable()).XpRequired());
    const int level = _lastKnownPlayerPassportLevel;
    switch (action.ActionType) {
        case BuyLevel:
            PurchaseLevel();
            break;
        case BuyLevelConfirmShowStarted: {
            // The preview adds the xp width of the current level to what the player has. With
            // thresholds 0, 100 and 250, a player at level index 1 with 120 xp sees the bar move
            // to 120 + (250 - 100) = 270.
            const int64_t current = xpRequired.AtOrDefault(level);
            const int64_t next = xpRequired.AtOrDefault(level + 1);
            _view->PreviewAnimatePassportXp(level, _lastKnownPlayerPassportXpAmount + (next - current));
            break;
        }
        // Closing the confirmation moves the preview back to the sampled amount; no purchase state
        // is touched here.
        case BuyLevelConfirmHideStarted:
            _view->PreviewAnimatePassportXp(level, _lastKnownPlayerPassportXpAmount);
            break;
    }
}

void PassportSeasonActivitiesController::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    if (IsSeasonal(action.ActivityType)) {
        UpdateViewActivities(0);
    }
}

void PassportSeasonActivitiesController::HandleDispatchAction(DPlayerActivityClaimAction action) {
    const auto activity = _playerDC->GetActivity(action.ActivityId);
    // Until the guard is sure of the record again, a claim is dropped silently, since the earlier
    // one may already have been granted.
    if (!activity || !_guard->IsSure()) {
        return;
    }
    // Reaching the requirement exactly is enough: 10 of 10 goes on to the claim, 9 of 10 only
    // shows the alert.
    if (activity->current_value() < activity->required_value()) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PLAYER_ACTIVITY_INCOMPLETE")});
        return;
    }
    if (activity->type() == Serverproto::SEASONAL_PLAYER_ACTIVITY &&
        !_passportSeasonUtility->IsPlayerGoldForCurrentPassportSeason()) {
        _dispatchSystem->Dispatch(
            DAlertTextAction{_lm->Localize("PASSPORT_SEASON_ACTIVITY_PREMIUM_CLAIM_FAIL")});
        return;
    }
    // Taken only after all the early returns above, because they have no answer to release it.
    // From here on the done callback or Shutdown lifts it.
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(action.ActivityId);
    request->set_reward_choice(action.SelectedOption);
    const auto claimed = [this](const Message<Serverproto::ClaimActivityResponse>& response) {
        // A claim that the server did not validate granted nothing, so nothing is celebrated.
        if (_view && response->validated()) {
            _view->CelebrateClaimActivity(response->inventory_delta());
        }
    };
    // A refused claim is told; one whose answer was lost may have gone through: the guard reads the record
    // again before the next claim goes out.
    _playerService->ClaimActivity(
        request,
        {.success = {this, claimed},
         .failure = {this, [this](int64_t code) { TellRefused(code, "PASSPORT_SEASON_CLAIM_FAILED"); }},
         .done = {this, [this] { _requestScrim.Release(); }},
         .silence = {this, &AFeatureController::IsShutdown}});
}

void PassportSeasonActivitiesController::TellRefused(int64_t code, const std::string& fallbackLocKey) {
    // True means that the guard has taken the failure over, so no refusal is shown for a call that
    // may have succeeded.
    if (_guard->Failed(code)) {
        return;
    }
    _dispatchSystem->Dispatch(DAlertTextAction{
        LocalizationExtensions::LocalizeError(*_lm, code, fallbackLocKey), DAlertTextViewConfig::Negative});
}

void PassportSeasonActivitiesController::PurchaseLevel() {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    // Set before the call goes out, because the delta handler reads it to tell a bought level from
    // an earned one. The request has no success handler: the page follows the purchase through
    // DInventoryDeltaProcessedAction.
    _purchasedLevelUp = true;
    const auto failed = [this](int64_t code) {
        // A failed purchase must not leave the flag set, or the next level gained through xp would
        // be reported as bought.
        _purchasedLevelUp = false;
        LogError("Failed to purchase passport season level");
        TellRefused(code, "PASSPORT_SEASON_BUY_LEVEL_FAILED");
    };
    _playerService->BuyPassportSeasonLevel(NewMessage<Serverproto::BuyPassportSeasonLevelRequest>(),
                                           {.failure = {this, failed},
                                            .done = {this, [this] { _requestScrim.Release(); }},
                                            .silence = {this, &AFeatureController::IsShutdown}});
}

void PassportSeasonActivitiesController::HandleDispatchAction(DInventoryDeltaProcessedAction action) {
    if (_cardUnlockTrackerController->HasNewUnlocks()) {
        _cardUnlockTrackerController->Show();
    }
    // The order matters. TryAnimateXp needs the old sample and the purchase flag, so both are
    // replaced only after it returns. Sampling first would make every delta look like no change.
    TryAnimateXp(action.Delta);
    SampleLastKnown();
    _purchasedLevelUp = false;
}

void PassportSeasonActivitiesController::TryAnimateXp(const Message<Serverproto::InventoryDelta>& delta) {
    const int64_t xp = _playerDC->GetItemCount(_season->XpItem());
    const int level = _passportSeasonUtility->GetPlayerPassportSeasonLevel(_season);
    Ref<PassportSeasonLevelUpController::TelemetryContext> levelUp;
    // The level change is logged even when the bar is not animated below. The same reference id
    // goes into the log and the popup's context, which ties the two together.
    if (level != _lastKnownPlayerPassportLevel) {
        using Source = PassportSeasonLevelUpController::LevelUpSource;
        const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
        levelUp = New<PassportSeasonLevelUpController::TelemetryContext>(
            _purchasedLevelUp ? Source::BoughtFromActivitiesView : Source::XpEarned, referenceId);
        _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                                   .Name = std::to_string(_season->Id()),
                                                                   .St3 = "PASSHOLDER",
                                                                   .Delta = delta});
    }
    // No animation runs from the last level, without an xp change or without a page. With 10
    // levels, a last known index of 9 stops here, while 8 still animates.
    if (_lastKnownPlayerPassportLevel + 1 >= LevelCount() || xp == _lastKnownPlayerPassportXpAmount ||
        !_view) {
        return;
    }
    _view->AnimatePassportXp(_lastKnownPlayerPassportLevel, _lastKnownPlayerPassportXpAmount, xp);
    // The scrim view is shown for as long as the bar moves and hidden again in AnimateXpCompleted,
    // which the delay below starts after the view's own animation duration.
    if (_transientScrimView) {
        _transientScrimView->Show(true);
    }
    _procrastinator->Delay({this, [this, levelUp] { AnimateXpCompleted(levelUp); }},
                           _view->XpAnimationDurationS());
}

void PassportSeasonActivitiesController::AnimateXpCompleted(
    const Ref<PassportSeasonLevelUpController::TelemetryContext>& context) {
    // The context is null when the level did not change, and then no popup opens.
    if (context) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(), context});
    }
    if (_view) {
        // The level and xp are read afresh instead of being carried over from the start of the
        // animation, so a delta that was processed meanwhile is included in what the page settles
        // on.
        _view->SetPassportLevel(_passportSeasonUtility->GetPlayerPassportSeasonLevel(_season),
                                _playerDC->GetItemCount(_season->XpItem()));
    }
    if (_transientScrimView) {
        _transientScrimView->Show(false);
    }
}

}  // namespace Taviolo
