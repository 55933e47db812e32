/*
 * Fills the achievements list from the player's domain data and turns a claim into a server
 * request made under a scrim. Initialize sets up the guard before it loads the view, and the load
 * callback fills the list, applies the context's selection and ends the transition. Activity
 * updates refill the same list through Fill, while inventory deltas lead to a check for newly
 * unlocked cards.
 */
#include "home/activities/achievements_controller.h"

#include "app/kit/resync/unanswered_call_guard.h"
#include "framework/dialogs/scrim_actions.h"
#include "home/activities/achievements_view.h"
#include "home/activities/player_activity_game_state.h"
#include "home/model/alert_text_actions.h"
#include "home/profile/player_profile_game_state.h"
#include "net/services/player_service.h"
#include "player/model/level_up_actions.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "units/services/card_unlock_tracker_controller.h"

namespace Taviolo {

REGISTER_TYPE(AchievementsController);

void AchievementsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // The list shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard may read before the view has loaded: the fill is then skipped, but finished still
    // has to run.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         if (_view) {
                             Fill();
                         }
                         finished(true);
                     }});
    LoadAndRegisterView<AchievementsView>(
        {this, [this, context](const Ref<AchievementsView>& view) {
             _view = view;
             // Filling selects the first achievement, so the context's own selection has to come
             // after it. A non-zero SelectedActivityId wins over RewardIdHighlight, and zero in
             // both leaves the first one selected.
             Fill();
             if (const auto achievements = Cast<PlayerActivityGameState::AchievementContext>(context)) {
                 if (achievements->SelectedActivityId != 0) {
                     _view->SelectPlayerActivity(achievements->SelectedActivityId);
                 } else if (achievements->RewardIdHighlight != 0) {
                     _view->SelectFirstActivityWithReward(achievements->RewardIdHighlight);
                 }
             }
             ShowNewUnlocks();
             FeatureInitializeFinish(context);
         }});
}

void AchievementsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
}

Ref<GameStateTransitionContext> AchievementsController::CreateContext() {
    return New<PlayerActivityGameState::AchievementContext>();
}

void AchievementsController::Fill() {
    _view->SetData(_playerDC->GetLifetimePlayerActivities());
}

void AchievementsController::ShowNewUnlocks() {
    if (_cardUnlockTrackerController->HasNewUnlocks()) {
        _cardUnlockTrackerController->Show();
    }
}

// An update that comes before the view has loaded is dropped, as the load callback fills the list
// anyway. A refill also moves the selection back to the first entry.
void AchievementsController::HandleDispatchAction(DPlayerActivityUpdatedAction action) {
    if (_view && action.ActivityType == Serverproto::LIFETIME_PLAYER_ACTIVITY) {
        Fill();
    }
}

void AchievementsController::HandleDispatchAction(DPlayerActivityClaimAction action) {
    const auto activity = _playerDC->GetActivity(action.ActivityId);
    if (!activity || !_guard->IsSure()) {
        return;
    }
    // At 3 of 5 the player gets the alert and no request is sent; 5 of 5 or more goes on to the
    // claim.
    if (activity->current_value() < activity->required_value()) {
        _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("PLAYER_ACTIVITY_INCOMPLETE")});
        return;
    }
    // Taken after the early returns, as none of them would release it. From here the done handler
    // or Shutdown does.
    _claimScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimActivityRequest>();
    request->set_definition_id(action.ActivityId);
    // Passed on as it came: the reward popup sends its index plus one, so its first choice arrives
    // here as 1.
    request->set_reward_choice(action.SelectedOption);
    const auto claimed = [this](const Message<Serverproto::ClaimActivityResponse>& response) {
        // An unvalidated claim granted nothing, so there is nothing to celebrate.
        if (_view && response->validated()) {
            _view->CelebrateClaimActivity(response->inventory_delta());
        }
    };
    _playerService->ClaimActivity(request,
                                  {.success = {this, claimed},
                                   .failure = {this, [this](int64_t code) { _guard->Refused(code); }},
                                   .done = {this, [this] { _claimScrim.Release(); }},
                                   .silence = {this, &AchievementsController::IsShutdown}});
}

void AchievementsController::HandleDispatchAction(DInventoryDeltaProcessedAction) {
    if (_checkForUnlocksOnInventoryDelta) {
        ShowNewUnlocks();
    }
}

void AchievementsController::HandleDispatchAction(DPlayerXpContainerAction) {
    EnterState<PlayerProfileGameState>();
}

// Nothing sets the flag back, so the check stays off for the rest of this controller's life.
void AchievementsController::HandleDispatchAction(DPlayerActivityChooseRewardViewShown) {
    _checkForUnlocksOnInventoryDelta = false;
}

}  // namespace Taviolo
