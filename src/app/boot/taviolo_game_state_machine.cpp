/*
 * Runs the same two checks on both ways into a state, the age gate first and the feature locks
 * second, and passes the request to the base machine if neither stops it. Once entry has begun,
 * the alert text is hidden and the backdrop follows the new state. For the gap between two states
 * it queues jobs: an optional content fetch, then the player, then the catalogue. That order
 * matters, because the last two read the result of the fetch when they run.
 */
#include "app/boot/taviolo_game_state_machine.h"

#include "app/kit/backdrop/backdrop_controller.h"
#include "app/services/feature_lock_controller.h"
#include "app/services/fetch_content_job.h"
#include "app/services/fetch_player_job.h"
#include "engine/core/lists.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/jobs/job_executor.h"
#include "framework/rpc/game_service_transport.h"
#include "framework/states/game_state.h"
#include "framework/states/transition_context.h"
#include "framework/time/chronos.h"
#include "home/model/alert_text_actions.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/pvp/services/koth_send_payout.h"

namespace Taviolo {

class AgeGateGameState;
class CoopBattleGameState;
class InitialGameState;
class KothBattleGameState;
class LtaPvpBattleGameState;
class PvpBattleGameState;
class SquadSelectGameState;
class StoreGameState;

namespace {

// A null state matches nothing, and the fold stops at the first type that fits.
template <class... States>
bool IsAnyOf(const Ref<AGameState>& state) {
    return state && (... || (state->As(TypeOf<States>()) != nullptr));
}

}  // namespace

void TavioloGameStateMachine::EnterState(Type type, const Ref<ITransitionContext>& context,
                                         DShowScrimAction cover) {
    // RedirectToAgeGate does more than answer: when it returns true it has already entered the
    // gate, so this request is dropped and the locks are not asked.
    if (!RedirectToAgeGate(type) && !GameStateIsFeatureLocked(type, context)) {
        GameStateMachine::EnterState(type, context, std::move(cover));
    }
}

void TavioloGameStateMachine::EnterState(const Ref<AGameState>& state,
                                         const Ref<ITransitionContext>& context) {
    // A null state has no type to check, so it goes straight to the base machine.
    if (!state ||
        (!RedirectToAgeGate(state->GetType()) && !GameStateIsFeatureLocked(state->GetType(), context))) {
        GameStateMachine::EnterState(state, context);
    }
}

/// The way back to the sign-in stays open, or no recovery could get past the gate.
bool TavioloGameStateMachine::RedirectToAgeGate(Type type) {
    if (!_playerDC->NeedsToSeeAgeGate() || type == TypeOf<InitialGameState>()) {
        return false;
    }
    GameStateMachine::EnterState(TypeOf<AgeGateGameState>());
    return true;
}

bool TavioloGameStateMachine::GameStateIsFeatureLocked(Type type, const Ref<ITransitionContext>& context) {
    // Both the state and its context can be locked. An unlocked state with a locked context is
    // refused, while a null context leaves the decision to the state alone.
    if (_featureLockController->IsUnlocked(type, true) &&
        (!context || _featureLockController->IsUnlocked(context->GetType(), true))) {
        return false;
    }
    // The player stays where they are: the refused entry has taken no cover.
    return true;
}

bool TavioloGameStateMachine::BeginEnteringState() {
    if (!GameStateMachine::BeginEnteringState()) {
        return false;
    }
    _dispatch->Dispatch(DAlertTextHideAction{});
    _backdropController->Show(_current->ShowGlobalBackdrop());
    return true;
}

bool TavioloGameStateMachine::ShouldFetchContent(const Ref<AGameState>& nextState) const {
    // A forced fetch overrides both the exempt states and the throttle.
    if (*FetchContentJob::s_forceFetch != FetchableContent::None) {
        return true;
    }
    const bool isExempt = IsAnyOf<LtaPvpBattleGameState, PvpBattleGameState, CoopBattleGameState,
                                  KothBattleGameState, SquadSelectGameState>(nextState);
    // With _nextMetadataUpdateS at 100, a clock of 99.9 skips the check and 100 allows it.
    return !isExempt && Chronos::UnscaledEngineClockS() >= _nextMetadataUpdateS;
}

void TavioloGameStateMachine::AddJobsToExitStateExecutor(const Ref<AGameState>& nextState) {
    const bool isAuthenticated = !_transport->AuthToken().empty();
    Ref<FetchContentJob> fetch;
    if (ShouldFetchContent(nextState)) {
        LogInfo("Checking for new content");
        fetch = Scope().Instantiate<FetchContentJob>();
        _exitStateExecutor->Add(fetch);
        // The wait is counted from the queueing, not from the answer, so a failed fetch uses it up
        // too.
        _nextMetadataUpdateS = Chronos::UnscaledEngineClockS() + UPDATE_CONTENT_THROTTLE_S;
    }
    // Evaluated when a later job runs, not while the jobs are being queued; without a fetch the
    // answer is false.
    const auto hasNewGamedata = [fetch] {
        return fetch && HasFlag(fetch->LastFetchResult(), FetchContentResult::NewGamedata);
    };

    const auto refreshPlayer = [=, this](Action finished) {
        RefreshPlayer(isAuthenticated, hasNewGamedata(), finished);
    };
    _exitStateExecutor->Add({Weak{this}, refreshPlayer});

    const bool isGoingToStore = IsAnyOf<StoreGameState>(nextState);
    const auto refreshCatalog = [=, this](Action finished) {
        // The store asks again after a failed catalogue query, even without new gamedata.
        const bool isRetry = isGoingToStore && _kelvoSdkController->HadErrorQueryingIap();
        if (isAuthenticated && (hasNewGamedata() || isRetry)) {
            _kelvoSdkController->RequestIapCatalog(finished);
        } else {
            finished();
        }
    };
    _exitStateExecutor->Add({Weak{this}, refreshCatalog});
}

void TavioloGameStateMachine::RefreshPlayer(bool isAuthenticated, bool hasNewGamedata, Action finished) {
    // Read once, before the fetch: the callback below needs the answer from the old record to
    // decide on the daily snapshot.
    const bool hasDayEnded = _playerDC->HasDayEnded();
    if (hasNewGamedata || hasDayEnded) {
        _transport->Reconnect();
    }
    if (!isAuthenticated) {
        finished();
        return;
    }
    if (!(hasDayEnded || hasNewGamedata || _forceGetPlayerNextTransition)) {
        // A fetched player would bring the next payout time with it, so the payout waits for such a fetch.
        if (_playerDC->HasKothDayEnded()) {
            Scope().Instantiate<KothSendPayout>()->Execute(finished);
        } else {
            finished();
        }
        return;
    }
    LogInfo("Requesting updated player data");
    const auto fetched = [this, hasDayEnded, finished] {
        if (hasDayEnded) {
            _dispatch->Dispatch(DKelvoSdkLogPlayerSnapshotAction{"DAILY"});
        }
        // Cleared on the answer, so a fetch that does not call back leaves the request standing
        // for the next transition.
        _forceGetPlayerNextTransition = false;
        finished();
    };
    Scope().Instantiate<FetchPlayerJob>()->Execute({Weak{this}, fetched});
}

}  // namespace Taviolo
