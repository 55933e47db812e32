/*
 * Shows the first pending chest, plays its opening, claims it from the server and moves on to the
 * reveal of its contents. The view's action starts the opening, the sequencer's end action starts
 * the claim, and FinishClaim unlocks the screen and drops a claimed chest from the context.
 * _pendingReward and _isClaiming hold the flow to one chest and one claim at a time. Raid and
 * expedition chests go to different services but share the scrim, the failure path and the
 * cleanup. Each entry into the state deals with one chest, and CreateContext prepares the context
 * for the next.
 */
#include "events/raid/rewards/raid_rewards_controller.h"

#include <algorithm>
#include <utility>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "battle/cinematics/show_cinematic_game_state.h"
#include "events/expedition/model/expedition_extensions.h"
#include "events/raid/model/raid_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/states/game_state_machine.h"
#include "framework/states/game_state_machine_navigation_tracker.h"
#include "net/services/expedition_service.h"
#include "net/services/raid_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/pack_opening/pack_opening_game_state.h"

namespace Taviolo {

class RaidSelectGameState;

REGISTER_TYPE(RaidRewardsGameState);

void RaidRewardsGameState::Entering(const Ref<ITransitionContext>& context) {
    CreateAndRegisterController<RaidRewardsController>(context);
}

void RaidRewardsController::Initialize(const Ref<GameStateTransitionContext>& context) {
    AFeatureController::Initialize(context);
    // A claim whose answer never came may have gone through: the record is read again before the hub, which
    // asks the server for the chests it still holds.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // Nothing is fetched here: the read is reported as finished at once, and only then does the
    // screen leave for the hub.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         finished(true);
                         ReturnToTheHub();
                     }});
    _context = Cast<RaidRewardsGameState::TransitionContext>(context);
    if (!_context) {
        FeatureInitializeFailed("RaidRewardsGameState needs its own context");
        return;
    }
    _previouslyViewedCinematics = _context->PreviouslyViewedCinematics;
    // With no chest left there is nothing to show, so no view is loaded: the flow goes on to
    // NextState, or one step back when the context names none.
    if (_context->PendingRewards->empty()) {
        if (_context->NextState) {
            _stateHistoryTracker->NavigateBackTo(_context->NextState->StateType, _context->NextState->Context,
                                                 false);
        } else {
            _stateHistoryTracker->NavigateBack();
        }
        return;
    }
    const Message<Serverproto::PendingRaidReward> first = _context->PendingRewards->front();
    // The cinematic plays before the first chest of a raid not yet seen, unless the raid is
    // non-sequential. It gets an envelope with this state and this same context, so it can lead
    // back here, and this pass ends without loading a view.
    if (!HaveWeSeenCinematic(first->raid_id()) && _context->RaidType != Serverproto::NON_SEQUENTIAL) {
        // Marked before leaving, so that the check above does not choose the cinematic again for
        // this raid.
        MarkCinematicAsSeen(first->raid_id());
        EnterState<ShowCinematicGameState>(New<ShowCinematicGameState::TransitionContext>(
            *first, *_lm, DGameStateEnvelope{TypeOf<RaidRewardsGameState>(), _context}));
        return;
    }
    // The dialog manager has to be ready before the view can take a tap, since a failed claim
    // shows its alert through it.
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Execute({this, [this, first] {
                       LoadAndRegisterView<RaidRewardsView>(
                           {this, [this, first](const Ref<RaidRewardsView>& view) {
                                _view = view;
                                FeatureInitializeFinish(_context);
                                _view->SetData(first, _context->TotalRewards, _context->ConsumedRewards,
                                               _context->RaidType);
                            }});
                   }});
}

void RaidRewardsController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    _guard->Shutdown();
    AFeatureController::Shutdown();
    _dialogManager->Shutdown();
    _viewSequencerController->Shutdown();
}

// The view is null until its load has finished, and stays so when Initialize left early; the
// dialog manager and the sequencer are ticked regardless.
void RaidRewardsController::TickUpdate() {
    AFeatureController::TickUpdate();
    _dialogManager->TickUpdate();
    if (_view) {
        _view->TickUpdate();
    }
    _viewSequencerController->TickUpdate();
}

// Carries the same chests and destination on, with one more counted as consumed: with 3 in total
// and 0 consumed, the next context says 1 of 3. The current context is not changed, so a second
// call gives 1 again, not 2.
Ref<GameStateTransitionContext> RaidRewardsController::CreateContext() {
    if (!_context) {
        return AFeatureController::CreateContext();
    }
    const auto next = New<RaidRewardsGameState::TransitionContext>();
    next->PendingRewards = _context->PendingRewards;
    next->NextState = _context->NextState;
    next->PreviouslyViewedCinematics = _context->PreviouslyViewedCinematics;
    next->TotalRewards = _context->TotalRewards;
    next->ConsumedRewards = _context->ConsumedRewards + 1;
    next->RaidType = _context->RaidType;
    return next;
}

bool RaidRewardsController::HaveWeSeenCinematic(uint64_t raidId) const {
    // An id of 0 counts as seen, so a chest that names no raid never starts a cinematic.
    return raidId == 0 ||
           (_previouslyViewedCinematics &&
            std::ranges::find(*_previouslyViewedCinematics, raidId) != _previouslyViewedCinematics->end());
}

void RaidRewardsController::MarkCinematicAsSeen(uint64_t raidId) {
    _previouslyViewedCinematics->push_back(raidId);
}

// --- Opening and claiming

void RaidRewardsController::HandleDispatchAction(DRaidRewardsViewAction action) {
    if (action.ActionType != DRaidRewardsViewAction::Type::OpenChest || !action.Reward) {
        return;
    }
    // Stored before the chest opens, because OpenChest plays it and the end action is matched
    // against it.
    _currentSequencer = action.OpenSequencer;
    OpenChest(action.Reward);
}

void RaidRewardsController::OpenChest(const Message<Serverproto::PendingRaidReward>& reward) {
    // The claim button stays pressable while the chest opens; a chest is opened, and claimed, once.
    if (_pendingReward || !_guard->IsSure()) {
        return;
    }
    _pendingReward = reward;
    // The claim is not sent here; it waits for the sequencer's end action, so the opening plays to
    // its end first.
    _viewSequencerController->Play(_currentSequencer, _view);
}

void RaidRewardsController::HandleDispatchAction(DViewSequencerEndAction action) {
    // The end of some other sequence is ignored, and so is a repeated end action while the claim
    // is under way, which would otherwise send the same claim twice.
    if (!_currentSequencer || action.Sequencer != _currentSequencer || !_pendingReward || _isClaiming) {
        return;
    }
    _isClaiming = true;
    ClaimReward(_pendingReward);
}

// Covers the screen and sends the claim to the service that the chest's source names. A path that
// ends the claim must release the scrim and clear both _pendingReward and _isClaiming, or no
// further chest could be opened.
void RaidRewardsController::ClaimReward(const Message<Serverproto::PendingRaidReward>& reward) {
    _claimScrim.Take(_dispatchSystem.Get());
    // Copied now, so the analytics name the club the player was in when claiming, even if the
    // record changes before the answer comes.
    const std::string clubId = _playerDC->Record().club_id();
    switch (reward->source()) {
        case Serverproto::Raid: {
            const auto request = NewMessage<Serverproto::ClaimRewardRequest>();
            request->set_reward_id(reward->id());
            const auto claimed = [this, reward,
                                  clubId](const Message<Serverproto::ClaimRewardResponse>& response) {
                const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
                // Joins raid and tier as they are stored: raid 42 with tier index 2 gives "42_2",
                // with no shift to a count from 1.
                const std::string name = Format("{0}_{1}", reward->raid_id(), reward->tier_index());
                const AnalyticsData data{{"CLUB_ID", Any(clubId)}};
                _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                                  .Name = name,
                                                                  .St1 = "PROG",
                                                                  .St2 = "REWARD_CLAIMED",
                                                                  .St3 = "RAID",
                                                                  .Data = data});
                // Shares the reference id and name of the event above, which ties the inventory
                // change to its claim.
                _dispatchSystem->Dispatch(
                    DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                     .Name = name,
                                                     .St3 = "RAID",
                                                     .Delta = Share(response->inventory_delta()),
                                                     .Data = data});
                EnterState<PackOpeningGameState>(
                    New<PackOpeningGameState::Context>(Share(response->inventory_delta()), "RAID"));
            };
            // FinishClaim reads the flag that ClaimFailed sets, so this relies on done running
            // after failure. Once the screen has shut down, the silence predicate keeps the
            // callbacks from running.
            _raidService->ClaimPendingRaidReward(
                request, {.success = {this, claimed},
                          .failure = {this,
                                      [this](int64_t code) {
                                          ClaimFailed("Error claiming the pending raid reward", code);
                                      }},
                          .done = {this,
                                   [this, reward] {
                                       FinishClaim(reward);
                                       _claimScrim.Release();
                                   }},
                          .silence = {this, &RaidRewardsController::IsShutdown}});
            return;
        }
        case Serverproto::Expedition:
            // The helper gets this screen's services and callbacks as arguments; the two callbacks
            // bring the outcome back into the same ClaimFailed and FinishClaim as a raid claim.
            ClaimExpeditionReward(
                reward, _expeditionService, clubId, _dispatchSystem,
                {this, &RaidRewardsController::IsShutdown}, _gameStateMachine,
                {this,
                 [this](int64_t code) { ClaimFailed("Error claiming the pending expedition reward", code); }},
                {this,
                 [this, reward] {
                     _claimScrim.Release();
                     FinishClaim(reward);
                 }},
                _context->AnalyticsID);
            return;
        default:
            // A chest that neither service can open stays where it is, and the screen usable.
            LogError("A pending reward of an unknown source cannot be claimed: {0}",
                     static_cast<int>(reward->source()));
            // No call was sent, so no answer will come to clear these; they are reset here by
            // hand.
            _pendingReward = nullptr;
            _isClaiming = false;
            _claimScrim.Release();
            return;
    }
}

void RaidRewardsController::ClaimFailed(const char* log, int64_t code) {
    // Set before anything else, because FinishClaim uses it to tell a failed claim from one that
    // went through.
    _claimFailed = true;
    LogError(log);
    // A claim whose answer never came may have opened the chest: nothing says it failed, and the hub comes
    // once the record has been read again.
    if (_guard->Failed(code)) {
        return;
    }
    // The alert belongs to this screen, so the hub waits until it has been read.
    _dialogManager->Alert(_lm->Localize("RAID_CLAIM_REWARDS_ERR_RETRY"),
                          {this, &RaidRewardsController::ReturnToTheHub});
}

// Goes to the raid selection without a context, for both the guard's read and the alert's
// dismissal.
void RaidRewardsController::ReturnToTheHub() {
    _stateHistoryTracker->NavigateBackTo(TypeOf<RaidSelectGameState>(), nullptr, false);
}

// Ends a claim whatever its outcome. The locks are cleared in both cases, but only a successful
// claim removes the chest and announces it; after a failure it stays in the list.
void RaidRewardsController::FinishClaim(const Message<Serverproto::PendingRaidReward>& reward) {
    _pendingReward = nullptr;
    _isClaiming = false;
    // Reads the flag and resets it in one step, so one failure does not make the next claim look
    // failed too.
    if (std::exchange(_claimFailed, false)) {
        return;
    }
    std::erase_if(*_context->PendingRewards,
                  [&reward](const Message<Serverproto::PendingRaidReward>& pending) {
                      // Compares the objects themselves, not their contents: another chest with
                      // equal fields stays in the list.
                      return pending.Get() == reward.Get();
                  });
    // The screen may hold the chests of one raid only: the cache keeps those of other raids and expeditions.
    _dispatchSystem->Dispatch(DRaidPendingRewardClaimedAction{reward});
}

// Claims an expedition chest using only its arguments and no member of the controller. On success
// it logs the claim and the inventory change, then enters the reveal; failures go straight to the
// caller's error callback.
void RaidRewardsController::ClaimExpeditionReward(const Message<Serverproto::PendingRaidReward>& reward,
                                                  const Ref<Serverproto::ExpeditionService>& expService,
                                                  const std::string& clubId,
                                                  const Ref<DispatchSystem>& dispatch, Predicate isShutdown,
                                                  const Ref<GameStateMachine>& gameStateMachine,
                                                  Callback<void(int64_t)> error, Action done,
                                                  std::optional<int64_t> analyticsId) {
    const auto request = NewMessage<Serverproto::ExpeditionClaimRewardRequest>();
    request->set_id(reward->id());
    // The answer comes after this function has returned, so the lambda holds its own copies
    // instead of references to the parameters.
    const auto claimed = [dispatch, gameStateMachine, clubId,
                          analyticsId](const Message<Serverproto::ExpeditionClaimRewardResponse>& response) {
        // A given id links these events to ones logged elsewhere under it. The argument of
        // value_or is evaluated either way, so a new id is generated even when it is not used.
        const int64_t referenceId = analyticsId.value_or(DKelvoSdkLogEventAction::GenerateReferenceId());
        const std::string name = ExpeditionExtensions::expedition_floor_id(*response);
        const AnalyticsData data{{"ITEM", Any(std::string("ExpChestRoomData"))},
                                 {"ITEM_CATEGORY", Any(std::string("ExpRoom"))},
                                 {"CLUB_ID", Any(clubId)}};
        dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                   .Name = name,
                                                   .St1 = "PROG",
                                                   .St2 = "REWARD_CLAIMED",
                                                   .St3 = "EXPEDITION",
                                                   .Data = data});
        dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = referenceId,
                                                            .Name = name,
                                                            .St3 = "EXPEDITION",
                                                            .Delta = Share(response->inv_delta()),
                                                            .Data = data});
        const auto reveal = New<PackOpeningGameState::Context>(Share(response->inv_delta()), "EXPEDITION");
        // There is no controller to go through here, so the state machine is asked directly and
        // the scrim for the change is passed explicitly.
        gameStateMachine->EnterState(TypeOf<PackOpeningGameState>(), reveal,
                                     DShowScrimAction::ForStateChange());
    };
    const auto finished = [done] {
        // The caller may pass no done callback, and an empty one must not be called.
        if (done) {
            done();
        }
    };
    // The caller's predicate silences all three, so none of them outlives the screen that asked.
    expService->ClaimReward(request, {.success = {Unowned, claimed},
                                      .failure = std::move(error),
                                      .done = {Unowned, finished},
                                      .silence = std::move(isShutdown)});
}

}  // namespace Taviolo
