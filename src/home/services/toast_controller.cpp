/*
 * Turns news about challenge points and collection power into toasts, and keeps at most two on
 * screen. Each piece of news goes through `SpawnOrQueue`, which merges it, shows it or lets it
 * wait. Places free up when a toast finishes and waiting toasts are released when popups go; both
 * lead through `ResumeAfterPopups`, which is where the queue is drained. Actions are heard only
 * between the loading of the view and its release.
 */
#include "home/services/toast_controller.h"

#include <algorithm>

#include "app/services/feature_lock_controller.h"
#include "battle/model/battle_actions.h"
#include "engine/core/lists.h"
#include "framework/popups/popup_view.h"
#include "framework/states/game_state_actions.h"
#include "framework/views/view_controller.h"
#include "home/toasts/toast_view.h"
#include "net/services/leaderboard_challenge_service.h"
#include "player/model/player_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_actions.h"
#include "social/leaderboard_challenge/model/leaderboard_challenge_domain_controller.h"
#include "social/leaderboard_challenge/screen/leaderboard_challenge_game_state.h"

namespace Taviolo {
namespace {

using PointsData = LeaderboardChallengePointOverlayToast::Data;

constexpr size_t MAX_ACTIVE_TOASTS = 2;

// Personal points win over the club's, and the club's over the global ones: a status with 300 club
// and 9000 global points gives 300. No score info gives an empty result, which differs from a
// score of 0, since 0 is still shown.
std::optional<uint64_t> PointsOf(const Serverproto::LeaderboardChallengeStatus& status) {
    if (status.has_personal_score_info()) {
        return status.personal_score_info().points();
    }
    if (status.has_club_score_info()) {
        return status.club_score_info().points();
    }
    return status.has_global_score_info() ? std::optional(status.global_score_info().points()) : std::nullopt;
}

}  // namespace

void ToastController::Initialize(Action finished) {
    // Lowered again here, so the controller can load anew after a `Shutdown`.
    _isShutdown = false;
    LoadAssets(std::move(finished));
}

void ToastController::Shutdown() {
    _isShutdown = true;
    ReleaseAssets();
}

void ToastController::LoadAssets(Action finished) {
    const auto loaded = [this, finished](Ref<ToastView> view) {
        _view = view;
        // Registered only now, so that no action reaches a handler before `_view` is set.
        _dispatch->Register(this);
        finished();
    };
    _viewController->Load<ToastView>({this, loaded}, {this, &ToastController::IsShutdown}, false);
}

// The toasts go with their view and never finish, so they must not keep their places.
void ToastController::ReleaseAssets() {
    // The list is emptied before the first toast shuts down, so the loop walks its own copy and no
    // place stays taken.
    for (const ToastWrapper& active : std::exchange(_activeToasts, {})) {
        if (active.Toast) {
            active.Toast->Shutdown();
        }
    }
    _queuedRequests.clear();
    _preserveLayout = false;
    _isHeldByPopup = false;
    _dispatch->Unregister(this);
    _viewController->Release(std::exchange(_view, nullptr));
}

void ToastController::HandleDispatchAction(DPlayerCollectionPowerUpdatedAction action) {
    // Only a rise is news: going from 500 to 500, or down to 450, shows nothing.
    if (action.OldValue < action.NewValue &&
        _featureLockController->IsUnlocked(Gamedata::LockableFeature::PlayerCollectionPower, false)) {
        SpawnOrQueue(std::make_shared<DPlayerCollectionPowerUpdatedAction>(action));
    }
}

void ToastController::HandleDispatchAction(DLeaderboardChallengePointsEarnedAction action) {
    // The challenge is first looked for among those already known. If it is missing, the current
    // ones are fetched and the lookup is tried once more; a second miss is only logged, so there
    // is no endless fetching.
    if (TryShowPoints(action)) {
        return;
    }
    const auto fetched = [this, action](const auto&) {
        if (!TryShowPoints(action)) {
            Log::Error(LogCategory::Ui, "Investigating - didn't get a status message back from server?");
        }
    };
    const auto failed = [](int64_t code) {
        Log::Error(LogCategory::Ui,
                   "Err {0}: Unable to show leaderboard challenge points earned toast because we couldn't "
                   "get the current leaderboard challenges.",
                   code);
    };
    _leaderboardChallengeService->GetCurrentLeaderboardChallenges(
        NewMessage<Serverproto::GetCurrentLeaderboardChallengesRequest>(),
        {.success = {this, fetched},
         .failure = {this, failed},
         .silence = {this, &ToastController::IsShutdown}});
}

// True means that the news is dealt with, not that a toast appeared. Only a missing definition or
// status gives false, which is what makes the caller fetch.
bool ToastController::TryShowPoints(const DLeaderboardChallengePointsEarnedAction& earned) {
    const auto [definition, status] =
        _leaderboardChallengeDC->GetLeaderboardChallenge(earned.ChallengeID, earned.StartTime);
    if (!definition || !status) {
        return false;
    }
    // Limited time arena challenges get no toast here, and returning true keeps them from causing
    // a fetch.
    if (definition->limited_time_arena_definition() != 0) {
        return true;
    }
    const std::optional<uint64_t> points = PointsOf(*status);
    if (!points) {
        Log::Warning(LogCategory::Ui, "Didn't have a valid scoringInfo, so not showing points earned popup");
        return true;
    }
    const auto data = std::make_shared<PointsData>();
    data->ChallengeID = earned.ChallengeID;
    data->StartTime = earned.StartTime;
    data->LCNameKey = definition->name_key();
    // The total comes from the stored status, while the points earned and the rise in rank come
    // from the action.
    data->FinalPoints = *points;
    data->EarnedPoints = earned.EarnedCount;
    data->RankedUp = earned.RankIncreased;
    SpawnOrQueue(data);
    return true;
}

void ToastController::HandleDispatchAction(DGotoLeaderboardChallengeAction action) {
    // One lookup fills both fields, so the definition and the status belong to the same challenge
    // and start time.
    const auto context = New<LeaderboardChallengeGameState::LeaderboardChallengeTransitionContext>();
    std::tie(context->Definition, context->Status) =
        _leaderboardChallengeDC->GetLeaderboardChallenge(action.ChallengeID, action.StartTime);
    _dispatch->Dispatch(DEnterGameStateAction{TypeOf<LeaderboardChallengeGameState>(), context});
}

void ToastController::HandleDispatchAction(DBattleStateTransitionViewAction action) {
    // Two covers may slide at once: the toasts wait until the last has gone.
    _battleCovers.Follow(action);
    const bool isCovered = _battleCovers.AnyStands();
    for (const ToastWrapper& active : _activeToasts) {
        active.Toast->InterruptedByScrim(isCovered);
    }
}

void ToastController::HandleDispatchAction(DViewShownAction action) {
    // The order of the tests matters: the flag is raised only for a popup that finds toasts on
    // screen. A second popup on top finds it already raised and does not interrupt them again.
    if (!Is<APopupView>(action.View) || _activeToasts.empty() || std::exchange(_isHeldByPopup, true)) {
        return;
    }
    for (const ToastWrapper& active : _activeToasts) {
        active.Toast->InterruptedByScrim(true);
    }
}

void ToastController::HandleDispatchAction(DViewHiddenAction) {
    ResumeAfterPopups();
}

void ToastController::HandleDispatchAction(DViewReleasedAction) {
    ResumeAfterPopups();
}

void ToastController::SpawnOrQueue(const std::shared_ptr<IToastData>& data) {
    const auto canMerge = [&](const ToastWrapper& active) { return active.Data->CanMerge(*data); };
    const auto waiting = std::ranges::find_if(
        _queuedRequests, [&](const std::shared_ptr<IToastData>& queued) { return queued->CanMerge(*data); });
    // Merging comes before the check for room, so news that fits a toast already showing or
    // waiting takes no new place, even under a popup.
    if (ToastWrapper* active = Lists::FindOrNull(_activeToasts, canMerge)) {
        // The wrapper keeps the merged data, because the next piece of news is compared and merged
        // with what is stored here.
        active->Data = active->Data->Merge(*data);
        active->Toast->SetData(*active->Data);
    } else if (waiting != _queuedRequests.end()) {
        *waiting = (*waiting)->Merge(*data);
    } else if (_activeToasts.size() < MAX_ACTIVE_TOASTS && !_isHeldByPopup && !IsAPopupShowing()) {
        Spawn(data);
    } else {
        _queuedRequests.push_back(data);
    }
}

void ToastController::ResumeAfterPopups() {
    // Runs whenever any view hides or is released, so it leaves early when nothing is held or
    // waiting. With two popups open, closing one changes nothing yet.
    if ((!_isHeldByPopup && _queuedRequests.empty()) || IsAPopupShowing()) {
        return;
    }
    if (std::exchange(_isHeldByPopup, false)) {
        for (const ToastWrapper& active : _activeToasts) {
            active.Toast->InterruptedByScrim(false);
        }
    }
    // With one toast active and three waiting, one is spawned and two stay queued, oldest first.
    while (!_queuedRequests.empty() && _activeToasts.size() < MAX_ACTIVE_TOASTS) {
        const std::shared_ptr<IToastData> next = _queuedRequests.front();
        // Taken off before `Spawn`, which may return without adding a toast; the shrinking queue
        // is what ends the loop in that case.
        _queuedRequests.pop_front();
        Spawn(next);
    }
}

bool ToastController::IsAPopupShowing() const {
    return std::ranges::any_of(_viewController->Views(), [](const Ref<AView>& view) {
        return view && view->IsShowing() && Is<APopupView>(view);
    });
}

void ToastController::Spawn(const std::shared_ptr<IToastData>& data) {
    // Only these two kinds of data have a toast. Other data, or data that comes while there is no
    // view, is dropped without using up a place.
    const bool isPoints = std::dynamic_pointer_cast<PointsData>(data) != nullptr;
    if (!_view || !(isPoints || std::dynamic_pointer_cast<DPlayerCollectionPowerUpdatedAction>(data))) {
        return;
    }
    _view->Show(true);
    const Ref<IToast> toast =
        isPoints ? _view->GetLeaderboardChallengeToast() : _view->GetPlayerPowerCollectionToast();
    toast->SetData(*data);
    toast->OnFinished({Weak{this}, &ToastController::ToastHidden});
    _activeToasts.push_back({toast, data});
    // Once two toasts have stood together, the layout is held as each one leaves, until the last
    // has gone.
    if (_activeToasts.size() > 1) {
        _preserveLayout = true;
        _view->RefreshLayout();
    }
}

void ToastController::ToastHidden(const Ref<IToast>& toast) {
    if (_preserveLayout) {
        // The sibling index is read while the toast is still in use, before its `Shutdown`.
        _view->HoldLayout(toast->GetSiblingIndex());
    }
    // The place must be free before the queue is resumed. With two active and one waiting, the
    // erase leaves one, and the waiting toast then brings it back to two.
    std::erase_if(_activeToasts, [&](const ToastWrapper& active) { return active.Toast == toast; });
    toast->Shutdown();
    ResumeAfterPopups();
    // Tested after the queue has had its turn, so the view is not hidden under a toast that has
    // just been spawned.
    if (_activeToasts.empty()) {
        _preserveLayout = false;
        _view->RefreshLayout();
        _view->Show(false);
    }
}

}  // namespace Taviolo
