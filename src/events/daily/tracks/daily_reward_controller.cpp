/*
 * Carries one daily reward track from entry to close. Initialize takes the track from the context,
 * finds its game data and loads the path or the grid view, which InitializeView fills through
 * their shared interface. Taps come back as dispatched actions: a claim goes to the server and its
 * answer to the view, a buy offer opens the store. The held track is the shared state: the
 * request, the telemetry and the view's data are read from it, and the guard's re-read replaces
 * it. The checks in Initialize must pass first, since later methods dereference the track and its
 * game data.
 */
#include "events/daily/tracks/daily_reward_controller.h"

#include <string>

#include "app/kit/resync/unanswered_call_guard.h"
#include "engine/core/saturating.h"
#include "events/daily/model/daily_login_actions.h"
#include "events/daily/model/daily_reward_tier_rules.h"
#include "events/daily/tracks/daily_reward_actions.h"
#include "events/daily/tracks/daily_reward_view.h"
#include "events/model/daily_reward_actions.h"
#include "framework/dialogs/scrim_actions.h"
#include "gamedata/gamedata_domain_controller.h"
#include "net/services/player_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "store/screen/store_game_state.h"

namespace Taviolo {

REGISTER_TYPE(DailyRewardController);

namespace {

constexpr const char* TELEMETRY_KIND = "DAILY_REWARD";

}  // namespace

void DailyRewardController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<Context>(context);
    _dailyReward = _context ? _context->DailyRewardData : nullptr;
    // The track shows what the player's record says, which the guard reads again.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // ShowTrackAsRead works on the record already in memory, so the read is reported finished as
    // soon as it returns, even when it ended by closing the page.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         ShowTrackAsRead();
                         finished(true);
                     }});
    // Ends a failed entry: reports the track's id, or 0 without a track, closes the page and still
    // calls `completed`, so that the transition does not wait forever. It borrows `completed` by
    // reference and must not outlive this method; `loaded` below takes a copy, because it runs
    // once the view is there.
    const auto stop = [this, &completed](std::string_view error) {
        LogError("{0}", error);
        _dispatchSystem->Dispatch(
            DDailyLoginOrRewardPageFailedAction{_dailyReward ? _dailyReward->reward_id() : 0});
        Close();
        completed();
    };
    if (!_dailyReward) {
        stop("No Daily Reward info on player");
        return;
    }
    _dailyRewardInfo = _gamedataDc->GetDailyReward(_dailyReward->reward_id());
    if (_dailyRewardInfo == nullptr) {
        stop("Daily reward data does not exist");
        return;
    }
    // Reads both the track and its game data, so it has to follow the two null checks.
    if (!HasItsTier()) {
        stop("Daily reward player reward info tier index out of range");
        return;
    }
    const auto loaded = [this, completed](const auto&) { InitializeView(completed); };
    if (_context->UiType == Context::Type::Grid) {
        LoadView<DailyRewardGridView>({this, loaded});
    } else {
        LoadView<DailyRewardView>({this, loaded});
    }
}

// `completed` is called even when no view with the interface is there, so the transition ends
// either way.
void DailyRewardController::InitializeView(const Action& completed) {
    if (IDailyRewardView* view = View()) {
        view->SetData(_dailyReward, PreviousRewardsLength(), _dailyRewardInfo);
        view->ShowScrim(_context->ShowScrim);
    }
    completed();
}

IDailyRewardView* DailyRewardController::View() const {
    return _view ? dynamic_cast<IDailyRewardView*>(_view.Get()) : nullptr;
}

int DailyRewardController::PreviousRewardsLength() const {
    return DailyRewardTierRules::PreviousRewardsLength(*_dailyRewardInfo, _dailyReward->tier_index());
}

void DailyRewardController::TickUpdate() {
    APopupController::TickUpdate();
    if (IDailyRewardView* view = View()) {
        view->TickUpdate();
    }
}

void DailyRewardController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _claimScrim.Release();
    if (_guard) {
        _guard->Shutdown();
    }
    // Sent for a page whose entry failed as well, with 0 when it had no track.
    _dispatchSystem->Dispatch(DDailyRewardClosedAction{_dailyReward ? _dailyReward->reward_id() : 0});
    APopupController::Shutdown();
}

void DailyRewardController::HandleDispatchAction(DDailyRewardViewAction action) {
    if (action.ActionType == DDailyRewardViewAction::Type::Claim) {
        ClaimDailyReward();
    }
}

void DailyRewardController::HandleDispatchAction(DDailyRewardGridViewAction action) {
    if (action.ActionType == DDailyRewardGridViewAction::Type::Claim) {
        ClaimDailyReward();
    } else {
        EnterState<StoreGameState>(New<StoreGameState::DeepLinkToItemContext>(action.StoreItemDef));
    }
}

// A Close request closes the page whatever id it carries. Another type closes it unless it names
// the track shown: with track 12 open, an action for 15 closes the page and one for 12 leaves it.
void DailyRewardController::HandleDispatchAction(DCloseDailyLoginOrRewardAction action) {
    if (action.ActionType == DCloseDailyLoginOrRewardAction::Type::Close || !_dailyReward ||
        action.DailyLoginOrRewardId != _dailyReward->reward_id()) {
        Close();
    }
}

void DailyRewardController::ShowTrackAsRead() {
    // If the record no longer lists the track, the loop changes nothing and the page goes on with
    // the one it held.
    for (const Serverproto::DailyReward& track : _playerDc->Record().daily_rewards()) {
        if (track.reward_id() == _dailyReward->reward_id()) {
            _dailyReward = Share(track);
        }
    }
    // The record read again is judged as an entry judges it: a track past its last tier has nothing to show.
    if (!HasItsTier()) {
        LogError("Daily reward player reward info tier index out of range");
        _dispatchSystem->Dispatch(DDailyLoginOrRewardPageFailedAction{_dailyReward->reward_id()});
        Close();
        return;
    }
    if (IDailyRewardView* view = View()) {
        view->SetData(_dailyReward, PreviousRewardsLength(), _dailyRewardInfo);
    }
}

// Tier indexes count from zero: with three tiers, 2 passes and 3 does not.
bool DailyRewardController::HasItsTier() const {
    return _dailyReward->tier_index() < static_cast<uint64_t>(List(_dailyRewardInfo->Tiers()).size());
}

void DailyRewardController::ClaimDailyReward() {
    // While the guard is unsure the tap is dropped, before the scrim is taken, so there is nothing
    // to release.
    if (!_guard->IsSure()) {
        return;
    }
    _claimScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::DailyRewardClaimRequest>();
    // The claim names the tier and the reward as the page holds them, not just the track.
    request->set_reward_id(_dailyReward->reward_id());
    request->set_tier_index(_dailyReward->tier_index());
    request->set_reward_index(_dailyReward->reward_index());
    const auto claimed = [this](const Message<Serverproto::DailyRewardClaimResponse>& response) {
        SendClaimDailyRewardTelemetry(*response);
        if (IDailyRewardView* view = View()) {
            view->CelebrateSuccess(response->inventory_delta());
        }
    };
    // The scrim is released in `done`, so neither the success nor the failure branch has to do it.
    // A refusal's code goes to the guard.
    _playerService->ClaimDailyReward(request, {.success = {this, claimed},
                                               .failure = {this,
                                                           [this](int64_t code) {
                                                               LogError("Failed to claim DailyReward");
                                                               _guard->Refused(code);
                                                           }},
                                               .done = {this, [this] { _claimScrim.Release(); }},
                                               .silence = {this, &DailyRewardController::IsShutdown}});
}

// Both events carry one reference id, which ties the claim to the items it gave. The reward's
// index comes from the held track, since the caller passes just the response, and is saturated to
// fit the signed field instead of wrapping to a negative number.
void DailyRewardController::SendClaimDailyRewardTelemetry(
    const Serverproto::DailyRewardClaimResponse& response) {
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(
        DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                .Name = std::to_string(_dailyReward->reward_id()),
                                .St1 = "PROG",
                                .St2 = "REWARD_CLAIMED",
                                .St3 = TELEMETRY_KIND,
                                .Val = Saturating::Cast<int64_t>(_dailyReward->reward_index())});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .St3 = TELEMETRY_KIND, .Delta = Share(response.inventory_delta())});
}

}  // namespace Taviolo
