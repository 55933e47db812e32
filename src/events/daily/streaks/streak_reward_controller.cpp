/*
 * Runs the page of a login streak and the popup that shows a claimed reward. A tap on the claim
 * button arrives as an action, goes to the player service as a request, and on success is marked
 * on the streak record, redrawn and followed by the reward popup. The page, its view and whoever
 * opened it share one streak message, so changes are written into that message and it is never
 * swapped for another. The guard decides whether a claim may be sent, and is told of refusals.
 */
#include "events/daily/streaks/streak_reward_controller.h"

#include <fmt/format.h>

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/clock.h"
#include "engine/core/saturating.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/streaks/streak_reward_popup_controller.h"
#include "events/daily/streaks/streak_reward_view.h"
#include "events/model/daily_reward_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"

namespace Taviolo {

REGISTER_TYPE(StreakRewardController);
REGISTER_TYPE(StreakRewardPopupController);

namespace {

constexpr const char* TELEMETRY_KIND = "STREAK_REWARD";
/// The reward that ends the streak's first week.
constexpr uint64_t FIRST_MILESTONE_INDEX = 7;

}  // namespace

void StreakRewardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    // The guard is made before the context is checked, because Shutdown uses it without a null
    // check, even after a page that closed for lack of a streak.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         ShowStreakAsRead();
                         finished(true);
                     }});
    _context = Cast<Context>(context);
    if (!_context || !_context->StreakReward) {
        // The calendar is the record's; without one, as from the history, there is nothing to show.
        LogError("StreakRewardController needs a streak");
        Close();
        completed();
        return;
    }
    // The view exists only once this callback has run, which is why the other methods test _view
    // first. It is filled before completed is called.
    LoadView<StreakRewardView>({this, [this, completed](const Ref<StreakRewardView>& view) {
                                    _view = view;
                                    _view->Initialize(_context->StreakReward);
                                    _view->ShowScrim(_context->ShowScrim);
                                    completed();
                                }});
}

// The streak is used as a zero-based slot index, and is 0 when the page has no streak.
int StreakRewardController::CalculateCurrentDayIndex() const {
    return _context && _context->StreakReward
               ? Saturating::Cast<int>(_context->StreakReward->current_streak())
               : 0;
}

void StreakRewardController::AutoSelectDay() {
    if (_view) {
        _view->SelectIndex(std::max(CalculateCurrentDayIndex(), 0));
    }
}

// The action's type and tab are ignored: the page closes on a tab switch as well as when the whole
// popup closes.
void StreakRewardController::HandleDispatchAction(DCloseDailyLoginOrRewardAction) {
    Close();
}

void StreakRewardController::HandleDispatchAction(DStreakRewardViewAction action) {
    if (action.ActionType == DStreakRewardViewAction::Type::Claim) {
        ClaimDailyLogin(action.StreakType, action.RewardIndex);
    }
}

void StreakRewardController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
}

void StreakRewardController::ShowStreakAsRead() {
    if (!_context || !_context->StreakReward) {
        return;
    }
    // The record read again is a new one; the page, and the tab popup that opened it, hold the streak of the
    // one before, which takes the claims as the server now has them.
    Serverproto::StreakReward& shown = *_context->StreakReward;
    // Only the claim statuses and the streak count are copied, and only from the record with the
    // same definition. If no record matches, the page keeps what it had.
    for (const Serverproto::StreakReward& fresh : _playerDc->Record().daily_login_status().streak_rewards()) {
        if (fresh.definition_id() == shown.definition_id()) {
            *shown.mutable_rewards_claim_status() = fresh.rewards_claim_status();
            shown.set_current_streak(fresh.current_streak());
        }
    }
    // The redraw reads the message that was just changed, so it has to come after the copy.
    if (_view) {
        _view->UpdateData();
    }
    AutoSelectDay();
}

void StreakRewardController::ClaimDailyLogin(uint64_t streakType, uint64_t rewardIndex) {
    // Leaving here comes before the scrim is taken, so a claim that is not sent leaves nothing to
    // release.
    if (!_guard->IsSure()) {
        return;
    }
    _claimScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::ClaimStreakRewardRequest>();
    request->set_streak_type(streakType);
    request->set_reward_index(rewardIndex);
    // The player service's reply hook has applied the delta; the page only shows it.
    const auto claimed = [this,
                          rewardIndex](const Message<Serverproto::ClaimStreakRewardResponse>& response) {
        if (_view) {
            _view->CelebrateRewards(response->inventory_delta());
            // UpdateItem marks the reward as claimed on the shared record and UpdateData then
            // paints the slots from it. In the other order the slot would still look claimable.
            _view->UpdateItem(rewardIndex);
            _view->UpdateData();
        }
        // Sent after the record is marked, so that a handler reading the streak already finds the
        // reward claimed.
        _dispatchSystem->Dispatch(DStreakRewardClaimedProcessedAction{});
        // UpdateData does not touch the claim button; its state is set when a slot is selected.
        AutoSelectDay();
        // The popup gets the index that was claimed, not the current streak, because the player
        // may claim any unlocked slot. The response's delta is shared with it instead of being
        // read from the player's inventory.
        _dispatchSystem->Dispatch(DPopupRequestAction{
            TypeOf<StreakRewardPopupController>(),
            New<StreakRewardPopupController::Context>(Share(response->inventory_delta()), rewardIndex,
                                                      rewardIndex == FIRST_MILESTONE_INDEX)});
        SendClaimStreakRewardTelemetry(*response);
    };
    // A failure changes nothing on the record and hands the code to the guard. The scrim is
    // released in one place, done, rather than in each outcome.
    _playerService->ClaimStreakReward(request, {.success = {this, claimed},
                                                .failure = {this,
                                                            [this](int64_t code) {
                                                                LogError("Failed to claim streak reward");
                                                                _guard->Refused(code);
                                                            }},
                                                .done = {this, [this] { _claimScrim.Release(); }},
                                                .silence = {this, &StreakRewardController::IsShutdown}});
}

void StreakRewardController::SendClaimStreakRewardTelemetry(
    const Serverproto::ClaimStreakRewardResponse& response) {
    // One reference id goes into both events below, so that the claim and the items it gave can be
    // matched.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    const DateTime local = Clock::UtcNow().ToLocalTime();
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                .Name = fmt::format("{:04}{:02}", local.Year(), local.Month()),
                                .St1 = "PROG",
                                .St2 = "REWARD_CLAIMED",
                                .St3 = TELEMETRY_KIND,
                                .Val = CalculateCurrentDayIndex()});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .St3 = TELEMETRY_KIND, .Delta = Share(response.inventory_delta())});
}

// --- The reward popup

void StreakRewardPopupController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    if (!_context) {
        LogError("StreakRewardPopupController needs a reward");
        Close();
        completed();
        return;
    }
    LoadView<StreakRewardPopupView>({this, [this, completed](const Ref<StreakRewardPopupView>& view) {
                                         view->SetItem(_context->Rewards, _context->Streak,
                                                       _context->IsFirstMilestone);
                                         completed();
                                     }});
}

// The action has no kinds to act on, but the declared override still needs a body.
void StreakRewardPopupController::HandleDispatchAction(DStreakRewardPopupViewAction) {}

}  // namespace Taviolo
