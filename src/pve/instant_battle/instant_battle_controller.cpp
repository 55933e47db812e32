/*
 * Lets a player run battles instantly from a popup and shows the attempts left and the rewards
 * won. The kind of context, whether campaign, event or tower, decides where the attempt numbers
 * come from and which request is sent. The context holds the current attempt state, the window to
 * show and the last rewards; methods change these first and then push them to the view with
 * ShowAttemptState and ShowWindowContext. Campaign and tower battles go out as one request with a
 * count, an event's battles as a chain of single requests. A scrim covers the screen while
 * requests run, and a guard holds back new ones while the outcome of an earlier one is uncertain.
 */
#include "pve/instant_battle/instant_battle_controller.h"

#include <algorithm>

#include "app/kit/dialogs/dialog_manager.h"
#include "app/kit/resync/unanswered_call_guard.h"
#include "app/services/telemetry_translator.h"
#include "engine/core/format.h"
#include "engine/core/saturating.h"
#include "events/season_pass/level_up/passport_season_level_up_controller.h"
#include "framework/dialogs/scrim_actions.h"
#include "framework/jobs/job_executor.h"
#include "framework/localization/localization_manager.h"
#include "framework/time/chronos.h"
#include "gamedata/gamedata_domain_controller.h"
#include "home/model/alert_text_actions.h"
#include "net/services/battle_service.h"
#include "net/services/event_service.h"
#include "player/level_up/player_level_up_controller.h"
#include "player/model/inventory_utility.h"
#include "player/model/player_actions.h"
#include "player/model/player_domain_controller.h"
#include "player/services/cost_controller.h"
#include "pve/campaign/model/campaign_utility.h"
#include "pve/campaign/popups/campaign_limited_attempt_refresh_popup_controller.h"
#include "pve/instant_battle/instant_battle_view.h"
#include "pve/model/instant_battle_actions.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

REGISTER_TYPE(InstantBattleController);

namespace {

using WindowType = InstantBattleWindowContext::Type;

/// The least time that a request counts as having taken, when its cooldown is weighed.
constexpr float MIN_REQUEST_ELAPSED_S = 1.0f;

/// What is left of `maximum` after `used`; never below zero, and never more than 32 bits hold.
uint32_t Remaining(uint64_t maximum, uint64_t used) {
    // With 5 allowed and 3 used this gives 2; with 3 allowed and 5 used it gives 0 rather than
    // wrapping round to a huge number.
    return Saturating::Sub<uint32_t>(maximum, used);
}

}  // namespace

void InstantBattleController::Initialize(const Ref<ITransitionContext>& context, Action completed) {
    APopupController::Initialize(context, completed);
    _context = Cast<InstantBattleContext>(context);
    // Battles or a refresh whose answer never came may have gone through: once the record has been read
    // again, the buttons offer what it leaves.
    _guard = Scope().Instantiate<UnansweredCallGuard>();
    // The guard calls this after the record has been read again. The state must be recomputed
    // before `finished` reports success, so that the buttons match the record by the time they
    // work again.
    _guard->SetRead({Weak{this}, [this](const Callback<void(bool)>& finished) {
                         AttemptsReadAgain();
                         finished(true);
                     }});
    // The guard is already created at this point because Shutdown calls it without a check. No
    // view is loaded on this path, which is why the show methods and the action handlers test the
    // context and the view first.
    if (!_context) {
        completed();
        return;
    }
    // The attempts of the day, and an event's battles and refreshes, are the day before's past its end.
    _guard->FollowTheDay();
    // A context that arrives with an attempt state keeps it, together with its window and last
    // rewards. A context without one gets numbers from the record and opens on the initial window.
    if (!_context->CurrentAttempt) {
        _context->CurrentAttempt = AttemptStateForContext();
        _context->CurrentWindowContext = WindowType::InitialAttempt;
    }
    // AttemptStateForContext sets this field for a campaign too, but it is skipped when the
    // context brought its own state, so the end of the VIP's time has to be read here as well.
    _vipEndOfAttempts = VipEndOfAttempts();
    const auto jobs = New<AsyncJobExecutor>();
    jobs->Add({this, [this](Action finished) {
                   LoadView<InstantBattleView>({this, [this, finished](const Ref<InstantBattleView>& view) {
                                                    // The pointer must be set before the two show calls,
                                                    // since both do nothing while it is null.
                                                    _instantBattleView = view;
                                                    ShowAttemptState();
                                                    ShowWindowContext();
                                                    finished();
                                                }});
               }});
    jobs->Add({this, [this](Action finished) { _dialogManager->Initialize(finished); }});
    jobs->Execute(completed);
}

void InstantBattleController::Shutdown() {
    // An answer silenced by the shutdown never lifts the scrim.
    _requestScrim.Release();
    _guard->Shutdown();
    APopupController::Shutdown();
    _dialogManager->Shutdown();
    // With the pointer cleared, a late ShowAttemptState or ShowWindowContext passes over the view
    // instead of touching one that has been shut down.
    _instantBattleView = nullptr;
}

void InstantBattleController::TickUpdate() {
    APopupController::TickUpdate();
    // Battles left wait out a cooldown; once it has run out they are offered again.
    if (_cooldownEnds && Chronos::SyncedRealTimeUtc() >= *_cooldownEnds) {
        // ShowAttemptState works the field out again from the state. With the time reached, it no
        // longer counts as cooling and the field stays empty, so the redraw happens once per
        // cooldown and not on each tick.
        _cooldownEnds.reset();
        ShowAttemptState();
    }
    // Once the VIP's time has ended, the VIP's attempts are no longer the player's: the server refuses them.
    if (_context && _vipEndOfAttempts && Chronos::SyncedRealTimeUtc() >= *_vipEndOfAttempts) {
        // This call also reads _vipEndOfAttempts again. The branch stops running once the player
        // no longer counts as VIP, or once the expiry has moved to a later time.
        _context->CurrentAttempt = AttemptStateForContext();
        ShowAttemptState();
        ShowWindowContext();
    }
    if (_instantBattleView) {
        _instantBattleView->TickUpdate();
    }
    _dialogManager->TickUpdate();
}

// --- Attempt states

InstantBattleController::AttemptState InstantBattleController::AttemptStateForContext() {
    // The campaign's numbers come from two places: the entry cost from the game data's battle
    // node, the attempts from the campaign utility. Campaign refreshes are sold in a popup of
    // their own, so the refresh fields stay at 0 and false here.
    if (const auto campaign = Cast<CampaignContext>(_context)) {
        _campaignBattleNode = _gamedataDc->GetCampaignBattleNode(campaign->CampaignAddress);
        const Gamedata::InventoryItem* costItem = nullptr;
        uint32_t cost = 0;
        // An unknown node leaves no cost item and a cost of 0. A known node without a cost item
        // still passes on its count, so the item and not the count tells whether a battle costs
        // anything.
        if (_campaignBattleNode != nullptr) {
            if (_campaignBattleNode->EntryCostId() != 0) {
                costItem = _gamedataDc->GetInventoryItem(_campaignBattleNode->EntryCostId());
            }
            cost = _campaignBattleNode->EntryCostCount();
        }
        const CampaignUtility::DLimitedAttemptInfo attempts =
            _campaignUtility->GetCampaignLimitedAttemptInfo(campaign->CampaignAddress);
        // Kept in step with the attempts just read, because TickUpdate compares the clock with
        // this field to know when they must be read again. In the state below, 3 attempts all used
        // give a maximum of 0 that is still capped, while a total of 0 means no cap at all.
        _vipEndOfAttempts = VipEndOfAttempts();
        // Only a battle without limited attempts is uncapped. One whose attempts are used up stays capped, so
        // that the popup offers the refresh rather than battles that the server would refuse.
        return {costItem, cost,        attempts.AttemptsRemaining, attempts.TotalMaxAttempts() != 0, 0, false,
                0,        std::nullopt};
    }
    if (const auto event = Cast<EventContext>(_context)) {
        const Gamedata::InventoryItem* costItem =
            event->EntryCostItemId != 0 ? _gamedataDc->GetInventoryItem(event->EntryCostItemId) : nullptr;
        // An id of 0 stands for an event context without an id; ComputeCooldown later takes 0 to
        // mean that there is no event to look up.
        const uint64_t eventContentId = event->EventId ? event->EventId->event_content_id() : 0;
        const auto status = _playerDc->GetEventStatus(eventContentId);
        // Without a status yet, the battles that the opener saw left stand for it.
        uint32_t attemptsMax =
            Saturating::Cast<uint32_t>(status ? status->battles_remaining() : event->MaxBattles);
        if (event->EventType == EventGameStateContext::EventType::Daily) {
            attemptsMax = 1;
        }
        // The price list has one entry for each refresh that can be bought, so its length is the
        // limit. With 3 prices and 1 refresh made, 2 are left; a count beyond the list gives 0.
        const int refreshCosts = event->Event ? event->Event->battle_limit_refresh_cost_size() : 0;
        const uint64_t refreshed = status ? status->battle_limit_refreshed_count() : 0;
        const auto refreshesLeft = Saturating::Sub<uint32_t>(refreshCosts, refreshed);
        std::optional<DateTime> nextTime;
        // Without a status the time stays empty, which ShowAttemptState reads as no cooldown.
        if (status) {
            nextTime = Chronos::FromServerTimestampS(status->next_battle_cooldown_timestamp());
        }
        // Both flags are true: an event's battles and its refreshes are each limited, so a 0 in
        // either number means used up and not unlimited.
        return {costItem,
                event->EntryCostCount,
                attemptsMax,
                true,
                refreshesLeft,
                true,
                status ? status->event_content_id() : eventContentId,
                nextTime};
    }
    // A tower battle is limited by its entry cost alone: no cap on attempts, no refreshes and no
    // cooldown, so the maximum of 0 is not to be read as a limit.
    if (const auto tower = Cast<TowerEventContext>(_context)) {
        const Gamedata::InventoryItem* costItem =
            tower->EntryCostItemId != 0 ? _gamedataDc->GetInventoryItem(tower->EntryCostItemId) : nullptr;
        return {costItem,    Saturating::Cast<uint32_t>(tower->EntryCostCount), 0, false, 0, false, 0,
                std::nullopt};
    }
    // A context of another kind gets the default state.
    return {};
}

// Gives a time only when the player is VIP and the battle grants extra VIP attempts. For anything
// else the result is empty, and TickUpdate then has no expiry to watch.
std::optional<DateTime> InstantBattleController::VipEndOfAttempts() const {
    const auto campaign = Cast<CampaignContext>(_context);
    if (!campaign || !_playerDc->IsVip() ||
        _campaignUtility->GetCampaignLimitedAttemptInfo(campaign->CampaignAddress).VipMaxAttempts == 0) {
        return std::nullopt;
    }
    return _playerDc->GetVipExpireTimestamp();
}

// Brings the popup and the screens around it back in line with the player's record. It runs after
// the guard's read, and when a refresh turns out to be unneeded because battles are available
// again.
void InstantBattleController::AttemptsReadAgain() {
    if (!_context) {
        return;
    }
    if (const auto campaign = Cast<CampaignContext>(_context)) {
        // The battle's screens take in the progress as after a reply; a copy, since the record keeps its own.
        if (const auto held = _playerDc->GetCampaignProgress(campaign->CampaignAddress)) {
            auto progress = NewMessage<Serverproto::CampaignProgress>();
            progress->CopyFrom(*held);
            _dispatchSystem->Dispatch(DCampaignProgressUpdatedAction{progress});
        }
    } else if (Is<EventContext>(_context)) {
        // The event screens beneath show the statuses that the record has now.
        _dispatchSystem->Dispatch(DEventStatusProcessedAction{});
    }
    // Replaces the counts that StartAttempt and FinishEventLoop worked out from the button press
    // with those of the record, which also reflect battles whose answer did not arrive.
    _context->CurrentAttempt = AttemptStateForContext();
    ShowAttemptState();
    ShowWindowContext();
}

void InstantBattleController::ShowAttemptState() {
    if (_instantBattleView && _context && _context->CurrentAttempt) {
        const AttemptState& state = *_context->CurrentAttempt;
        _instantBattleView->SetDataForAttemptState(state);
        // A cooldown matters only while battles are left to wait for. With 2 left and the next one
        // 30 seconds away the timer is armed; with 0 left it is not, since the end of the wait
        // would offer nothing.
        const bool cooling = state.AttemptsCapped && state.AttemptsMax > 0 &&
                             state.NextAttemptAvailableTime &&
                             Chronos::SyncedRealTimeUtc() < *state.NextAttemptAvailableTime;
        _cooldownEnds = cooling ? state.NextAttemptAvailableTime : std::nullopt;
    }
}

// Passes the window and the last rewards together, so both have to be set in the context before
// the call.
void InstantBattleController::ShowWindowContext() {
    if (_instantBattleView && _context) {
        _instantBattleView->SetWindowContext({_context->CurrentWindowContext, _context->LastEarnedRewards});
    }
}

// Works out when the next battle of an event can start, from the player's status. An empty result
// means that nothing has to be waited for. Where no new wait is found, the previous time is handed
// back, which may be empty or already past, so callers compare it with the clock.
std::optional<DateTime> InstantBattleController::ComputeCooldown(const AttemptState& previous,
                                                                 uint32_t battlesDone, uint32_t maximum,
                                                                 float requestStartS) const {
    std::optional<DateTime> result = previous.NextAttemptAvailableTime;
    if (previous.AttemptEventId == 0) {
        return result;
    }
    const auto status = _playerDc->GetEventStatus(previous.AttemptEventId);
    // Without a status the default message stands in. Its timestamps are 0, so no new wait comes
    // out of it.
    const Serverproto::EventStatus& known = status ? *status : Serverproto::EventStatus::default_instance();
    // The time since the request began is used below as a margin, and it has a floor: a reply
    // after 0.2 seconds counts as 1 second.
    const float elapsedS = std::max(Chronos::RealtimeSinceStartup() - requestStartS, MIN_REQUEST_ELAPSED_S);
    uint64_t endsAt = 0;
    // The last battle of the limit is followed by the limit's reset and not by the pause between
    // battles. With a maximum of 3 and 3 done, a remaining refresh gives no wait, so that it can
    // be bought at once; without one the reset time applies. After 2 of 3 the ordinary cooldown
    // applies.
    if (battlesDone == maximum) {
        if (previous.AttemptRefreshesRemaining > 0) {
            return std::nullopt;
        }
        endsAt = known.next_battle_limit_reset_timestamp();
    } else {
        endsAt = known.next_battle_cooldown_timestamp();
    }
    const DateTime end = Chronos::FromServerTimestampS(endsAt);
    // A wait counts only if it outlasts the request's own duration. At second 100 with 5 seconds
    // elapsed, an end at 130 is taken because 100 is below 125; an end at 103 is not, because 100
    // is above 98.
    if (Chronos::SyncedRealTimeUtc() < end - TimeSpan::FromSeconds(elapsedS)) {
        result = end;
    }
    return result;
}

// --- Actions

void InstantBattleController::HandleDispatchAction(DInstantBattleViewAction action) {
    if (!_context) {
        return;
    }
    switch (action.ActionType) {
        case DInstantBattleViewAction::Type::InstantBattleAttempt:
            Attempt(action);
            break;
        case DInstantBattleViewAction::Type::RefreshAttempts:
            RefreshAttempts();
            break;
        // SendRefreshBattleLimit dispatches this action itself and then updates the popup
        // directly, so there is nothing left to do when it arrives here.
        case DInstantBattleViewAction::Type::EventAttemptsRefreshed:
            break;
    }
}

void InstantBattleController::HandleDispatchAction(DCampaignLimitedAttemptsPurchasedAction) {
    if (!_context) {
        return;
    }
    // Computed anew from the record rather than by adding to the old number, so the VIP expiry is
    // read again along with it.
    _context->CurrentAttempt = AttemptStateForContext();
    ShowAttemptState();
    ShowWindowContext();
}

// The attempts themselves are not recomputed; the same state is given to the view again. The
// method needs no check of its own because ShowAttemptState makes it.
void InstantBattleController::HandleDispatchAction(DInventoryDeltaAction) {
    ShowAttemptState();
}

// Second half of the choice in ShowRewards, which opens only the player's level-up when both are
// pending. The season pass level-up follows here, once that popup has closed.
void InstantBattleController::HandleDispatchAction(DPopupControllerAction action) {
    if (action.Action == DPopupControllerAction::ActionType::Close && action.PopupController &&
        action.PopupController->GetType() == TypeOf<PlayerLevelUpController>() &&
        _playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
}

void InstantBattleController::Attempt(const DInstantBattleViewAction& action) {
    if (!_guard->IsSure()) {
        return;
    }
    // Despite its name the item is the battle's entry cost, whether or not the player can pay it.
    // An id of 0 means a battle without a cost item.
    const uint64_t costItemId = action.InsufficientInventoryItem ? action.InsufficientInventoryItem->Id() : 0;
    // A copy, taken before any request goes out. The replies come later and carry over the refresh
    // counts and the event id from it.
    const AttemptState remembered = _context->CurrentAttempt.value_or(AttemptState{});
    if (costItemId == 0) {
        // A battle must be limited by something, either a cap or a cost. One with neither is
        // refused here.
        if (!action.AttemptsCapped) {
            LogWarning(
                "INVALID instant battle state: if there's no attempt cap then there should be an associated "
                "attempt cost.");
            return;
        }
        StartAttempt(action, remembered);
        return;
    }
    // A count of 0 still needs one battle's cost.
    const uint64_t cost =
        std::max(Saturating::Mul<uint64_t>(action.AttemptCost, action.AttemptCount), action.AttemptCost);
    // A cost of 5 for 3 battles asks for 15, and a count of 0 still asks for 5. When the player is
    // short, the message has been shown and nothing is sent.
    if (_costController->ShowInsufficientFundsMessage(costItemId, cost)) {
        return;
    }
    StartAttempt(action, remembered);
}

// Splits by context: events go battle by battle through the loop, campaign and tower send the
// whole count at once. The latter two take the scrim in their own send methods, the event series
// takes it here.
void InstantBattleController::StartAttempt(const DInstantBattleViewAction& action,
                                           const AttemptState& remembered) {
    if (Is<EventContext>(_context)) {
        // One scrim spans the whole series. SendEventBattle takes none, and FinishEventLoop
        // releases it whether or not a battle was won.
        _requestScrim.Take(_dispatchSystem.Get());
        RunEventLoop(action, remembered);
        return;
    }
    // A failed request leaves the attempts as they were.
    const auto done = [this, action, remembered](bool succeeded) {
        if (!succeeded) {
            return;
        }
        // Worked out from the press and not read from the record: 5 attempts and 3 battles leave
        // 2. The empty time at the end means that no cooldown follows these battles.
        _context->CurrentAttempt = AttemptState{action.InsufficientInventoryItem,
                                                Saturating::Cast<uint32_t>(action.AttemptCost),
                                                Remaining(action.AttemptMax, action.AttemptCount),
                                                action.AttemptsCapped,
                                                remembered.AttemptRefreshesRemaining,
                                                remembered.AttemptRefreshesCapped,
                                                remembered.AttemptEventId,
                                                std::nullopt};
        ShowAttemptState();
    };
    if (Is<CampaignContext>(_context)) {
        SendCampaignBattles(action.AttemptCount, {this, done});
    } else if (Is<TowerEventContext>(_context)) {
        SendTowerEventBattles(action.AttemptCount, {this, done});
    }
}

// --- Requests

void InstantBattleController::SendCampaignBattles(uint64_t count, Callback<void(bool)> done) {
    // The cast needs no check because StartAttempt calls this only for a campaign context; a new
    // caller has to keep to that.
    const auto campaign = Cast<CampaignContext>(_context);
    const auto request = NewMessage<Serverproto::InstantBattleRequest>();
    *request->mutable_campaign_identifier() = campaign->CampaignAddress.ToProto();
    request->set_num_battles(count);
    _requestScrim.Take(_dispatchSystem.Get(), {ScrimOptions::Immediate});
    // Shared between the callbacks because they run after this function has returned. `won` sets
    // it and `finished` reads it, so the success callback has to come before the done callback.
    const auto succeeded = std::make_shared<bool>(false);
    const auto won = [this, request, succeeded](const Message<Serverproto::InstantBattleResponse>& response) {
        *succeeded = true;
        const auto identifier = NewMessage<Serverproto::CampaignIdentifier>();
        *identifier = request->campaign_identifier();
        const auto delta = Share(response->inventory_delta());
        LogTelemetry(_telemetryTranslator->TelemetryBattleId(identifier), "BATTLE", request->num_battles(),
                     delta);
        const auto address = DCampaignAddress::FromProto(request->campaign_identifier());
        // Map index 0 of the hero campaign is the one exception. Map index 1 of that campaign sets
        // the attribute, and so does map index 0 of another campaign.
        if (address.CampaignId != _gamedataDc->Constants().HeroCampaign() || address.MapIndex != 0) {
            _kelvoSdk->SetUserAttribute("PARTICIPATED_INSTANT_BATTLE", Chronos::SyncedRealTimeUtc());
        }
        // Moves the popup to the rewards before `done` lowers the attempts, so the two redraws
        // follow each other within the same reply.
        ShowRewards({response->inventory_delta().items().begin(), response->inventory_delta().items().end()});
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to instant battle");
        _guard->Refused(code);
    };
    // Runs after success and failure alike, which is why the scrim is lifted here and not in the
    // other two callbacks.
    const auto finished = [this, done, succeeded] {
        _requestScrim.Release();
        done(*succeeded);
    };
    _battleService->InstantBattle(request, {.success = {this, won},
                                            .failure = {this, failed},
                                            .done = {this, finished},
                                            .silence = {this, &InstantBattleController::IsShutdown}});
}

// Follows the same pattern as SendCampaignBattles, with a shared flag, the rewards on success and
// the scrim lifted at the end, but sets no user attribute. It must be called with a tower context
// only.
void InstantBattleController::SendTowerEventBattles(uint64_t count, Callback<void(bool)> done) {
    const auto tower = Cast<TowerEventContext>(_context);
    const auto request = NewMessage<Serverproto::InstantBattleTowerEventRequest>();
    *request->mutable_tower_id() = tower->TowerId;
    request->set_node_id(tower->NodeId);
    request->set_num_battles(count);
    _requestScrim.Take(_dispatchSystem.Get());
    const auto succeeded = std::make_shared<bool>(false);
    const auto won = [this, request,
                      succeeded](const Message<Serverproto::InstantBattleTowerEventResponse>& response) {
        *succeeded = true;
        LogTelemetry(_telemetryTranslator->TelemetryBattleId(request->tower_id(),
                                                             static_cast<uint32_t>(request->node_id())),
                     "TOWER", request->num_battles(), Share(response->inventory_delta()));
        ShowRewards({response->inventory_delta().items().begin(), response->inventory_delta().items().end()});
    };
    const auto failed = [this](int64_t code) {
        LogError("Failed to instant win tower event battle");
        _guard->Refused(code);
    };
    const auto finished = [this, done, succeeded] {
        _requestScrim.Release();
        done(*succeeded);
    };
    _battleService->InstantBattleTowerEvent(request,
                                            {.success = {this, won},
                                             .failure = {this, failed},
                                             .done = {this, finished},
                                             .silence = {this, &InstantBattleController::IsShutdown}});
}

void InstantBattleController::LogTelemetry(const std::string& battleId, const std::string& st3,
                                           uint64_t numBattles,
                                           const Message<Serverproto::InventoryDelta>& delta) {
    // Both actions carry the same reference id, which ties the battle to the items it gave.
    const int64_t referenceId = DKelvoSdkLogEventAction::GenerateReferenceId();
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = referenceId,
                                                      .Name = battleId,
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_SIMULATION",
                                                      .St3 = st3,
                                                      .Val = static_cast<int64_t>(numBattles)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
        .ReferenceId = referenceId, .Name = battleId, .St3 = st3, .Delta = delta});
}

// --- An event's battles, one request each, to honour the cooldowns between them

void InstantBattleController::RunEventLoop(const DInstantBattleViewAction& action,
                                           const AttemptState& remembered) {
    // BattlesDone counts the battle being sent, so it starts at 1, while BattlesWon grows only on
    // success. For 3 wanted battles, requests go out at 1, 2 and 3, and then 3 is no longer below
    // 3. A wanted count of 0 still sends one battle, which matches the cost check in Attempt.
    // Assigning a new series also drops the rewards of the last one.
    _series = EventSeries{.BattlesDone = 1, .BattlesWanted = action.AttemptCount};
    SendNextEventBattle(action, remembered);
}

// The loop is built from callbacks: each reply decides whether to call this method again or to
// finish. That way one battle is settled before the next is sent.
void InstantBattleController::SendNextEventBattle(const DInstantBattleViewAction& action,
                                                  const AttemptState& remembered) {
    _series.RequestStartS = Chronos::RealtimeSinceStartup();
    SendEventBattle({this, [this, action, remembered] {
                         const bool more = !_series.Failed && _series.BattlesDone < _series.BattlesWanted;
                         if (more) {
                             // The attempt state is not lowered between battles, so its maximum is
                             // still the one from the start of the series and can be compared with
                             // the running count.
                             const auto cooldown = ComputeCooldown(
                                 *_context->CurrentAttempt, _series.BattlesDone,
                                 _context->CurrentAttempt->AttemptsMax, _series.RequestStartS);
                             // A wait that is still ahead ends the series early. The battles won
                             // so far are then shown along with the cooldown, and the rest are
                             // left to a later press.
                             if (!cooldown || *cooldown <= Chronos::SyncedRealTimeUtc()) {
                                 ++_series.BattlesDone;
                                 SendNextEventBattle(action, remembered);
                                 return;
                             }
                         }
                         FinishEventLoop(action, remembered);
                     }});
}

// Sends a single battle and collects its result in _series without touching the view. The caller's
// `done` goes on with the series after success and failure alike.
void InstantBattleController::SendEventBattle(Action done) {
    const auto event = Cast<EventContext>(_context);
    const auto request = NewMessage<Serverproto::InstantBattleEventRequest>();
    if (event->EventId) {
        *request->mutable_event_id() = *event->EventId;
    }
    request->set_num_battles(1);
    const auto won = [this, request](const Message<Serverproto::InstantBattleEventResponse>& response) {
        ++_series.BattlesWon;
        LogTelemetry(_telemetryTranslator->TelemetryBattleId(request->event_id()), "CHALLENGE",
                     request->num_battles(), Share(response->inventory_delta()));
        for (const Serverproto::InventoryItem& reward : response->inventory_delta().items()) {
            // Rewards of the same item are merged across the series: 2 from the first battle and 3
            // from the second become one entry of 5. RewardOrder keeps the order in which the
            // items first appeared.
            const auto [stored, isNew] = _series.Rewards.try_emplace(reward.id(), reward);
            if (isNew) {
                _series.RewardOrder.push_back(reward.id());
            } else {
                stored->second.set_count(Saturating::Add<int64_t>(stored->second.count(), reward.count()));
            }
        }
    };
    const auto failed = [this, request](int64_t code) {
        // The series stops here; only the battles won count.
        _series.Failed = true;
        LogError("Failed to instant battle event id {0} tier index {1}",
                 request->event_id().event_content_id(), request->event_id().tier_index());
        _guard->Refused(code);
    };
    _battleService->InstantBattleEvent(request, {.success = {this, won},
                                                 .failure = {this, failed},
                                                 .done = done,
                                                 .silence = {this, &InstantBattleController::IsShutdown}});
}

// Closes the series: shows the merged rewards, lowers the attempts and sets the cooldown. A series
// that stopped on a failure still comes through here with whatever it won before.
void InstantBattleController::FinishEventLoop(const DInstantBattleViewAction& action,
                                              const AttemptState& remembered) {
    // Nothing won means nothing to show or subtract, so the attempts stay as they were and only
    // the scrim has to go.
    if (_series.BattlesWon == 0) {
        _requestScrim.Release();
        return;
    }
    std::vector<Serverproto::InventoryItem> rewards;
    rewards.reserve(_series.RewardOrder.size());
    for (const uint64_t itemId : _series.RewardOrder) {
        rewards.push_back(_series.Rewards.at(itemId));
    }
    ShowRewards(rewards);
    // The wins are counted here and not BattlesDone, which includes a failed battle. If the third
    // battle fails, BattlesDone is 3 but only 2 are taken off, so 5 attempts become 3.
    const uint32_t battlesDone = _series.BattlesWon;
    // Needs the old state, so it has to run before CurrentAttempt is replaced. The start time is
    // that of the last request in the series.
    const auto cooldown = ComputeCooldown(*_context->CurrentAttempt, battlesDone,
                                          _context->CurrentAttempt->AttemptsMax, _series.RequestStartS);
    _context->CurrentAttempt = AttemptState{action.InsufficientInventoryItem,
                                            Saturating::Cast<uint32_t>(action.AttemptCost),
                                            Remaining(action.AttemptMax, battlesDone),
                                            action.AttemptsCapped,
                                            remembered.AttemptRefreshesRemaining,
                                            remembered.AttemptRefreshesCapped,
                                            remembered.AttemptEventId,
                                            cooldown};
    // The new numbers are shown before the scrim lifts, so that the buttons cannot be pressed with
    // the old ones.
    ShowAttemptState();
    _requestScrim.Release();
}

// --- Rewards

void InstantBattleController::ShowRewards(const std::vector<Serverproto::InventoryItem>& rewards) {
    // Window and rewards are stored in the context and not in the controller, so a popup opened
    // again with the same context can show them.
    _context->CurrentWindowContext = WindowType::Rewards;
    _context->LastEarnedRewards = rewards;
    ShowWindowContext();
    // Only one level-up popup is requested at a time, the player's first. If both are pending, the
    // season pass one is requested when the first is closed.
    if (_playerDc->PendingPlayerLevelUp()) {
        _dispatchSystem->Dispatch(DPopupRequestAction{TypeOf<PlayerLevelUpController>()});
    } else if (_playerDc->PendingPassportSeasonLevelUp()) {
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<PassportSeasonLevelUpController>(),
                                PassportSeasonLevelUpController::TelemetryContext::DefaultXpEarned()});
    }
    // Stops at the first club item that has reached its daily limit, so a batch with several of
    // them gives one notice. Items that the game data does not know are passed over.
    for (const Serverproto::InventoryItem& reward : rewards) {
        const Gamedata::InventoryItem* item = _gamedataDc->GetInventoryItem(reward.id());
        if (item != nullptr && item->IsClubInventoryExclusive() &&
            _inventoryUtility->HasMaxedClubInventoryItemDailyLimit(reward.id())) {
            _dispatchSystem->Dispatch(DClubInventoryItemDailyLimitMaxedAction{});
            break;
        }
    }
    _dispatchSystem->Dispatch(DInstantBattleRewardsShownAction{});
}

// --- Refreshes

void InstantBattleController::RefreshAttempts() {
    if (!_guard->IsSure()) {
        return;
    }
    // A campaign only opens its refresh popup here. The popup's result comes back through
    // DCampaignLimitedAttemptsPurchasedAction, which computes the attempts again.
    if (const auto campaign = Cast<CampaignContext>(_context)) {
        using Popup = CampaignLimitedAttemptRefreshPopupController;
        _dispatchSystem->Dispatch(
            DPopupRequestAction{TypeOf<Popup>(), New<Popup::Context>(campaign->CampaignAddress)});
        return;
    }
    const auto event = Cast<EventContext>(_context);
    // The prices are in the event's definition, so without it no refresh can be offered. A tower
    // context ends here as well.
    if (!event || !event->Event) {
        return;
    }
    const uint64_t eventContentId = event->Event->content_id();
    const auto status = _playerDc->GetEventStatus(eventContentId);
    // The number of refreshes already made is also the index of the next price. With prices 10, 20
    // and 30 and one refresh made, index 1 asks for 20; after three, index 3 is past the list and
    // the method returns before reading it.
    const uint64_t refreshIndex = status ? status->battle_limit_refreshed_count() : 0;
    if (refreshIndex >= static_cast<uint64_t>(event->Event->battle_limit_refresh_cost_size())) {
        return;
    }
    const Serverproto::ItemCount& price =
        event->Event->battle_limit_refresh_cost(static_cast<int>(refreshIndex));
    // The dialog may stand while the battle limit resets and the screen beneath reads the new status: battles
    // back need no refresh, and the server would take none.
    const auto confirmed = [this, eventContentId] {
        // The status is looked up again at the moment of confirming, since the one read before the
        // dialog opened may be out of date by then.
        const auto current = _playerDc->GetEventStatus(eventContentId);
        if (current && current->battles_remaining() != 0) {
            _dispatchSystem->Dispatch(DAlertTextAction{_lm->Localize("EVENT_VICTORIES_REMAINING_ALERT")});
            AttemptsReadAgain();
            return;
        }
        SendRefreshBattleLimit(eventContentId);
    };
    _dialogManager->ConfirmBuy(_lm->Localize("EVENT_BATTLE_REFRESH_CONFIRM_PROMPT"), price.item_id(),
                               price.count(), {this, confirmed});
}

// The guard is asked a second time because RefreshAttempts asked it before the dialog opened, and
// the answer may have changed while the player was deciding.
void InstantBattleController::SendRefreshBattleLimit(uint64_t eventContentId) {
    if (!_guard->IsSure()) {
        return;
    }
    _requestScrim.Take(_dispatchSystem.Get());
    const auto request = NewMessage<Serverproto::RefreshEventBattleLimitRequest>();
    request->set_event_content_id(eventContentId);
    request->set_use_free_club_support(false);
    const auto refreshed =
        [this, eventContentId](const Message<Serverproto::RefreshEventBattleLimitResponse>& response) {
            _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{
                .ReferenceId = DKelvoSdkLogEventAction::GenerateReferenceId(),
                .Name = std::to_string(eventContentId),
                .St3 = "REFRESH",
                .Delta = Share(response->inventory_delta())});
            _dispatchSystem->Dispatch(
                DInstantBattleViewAction{DInstantBattleViewAction::Type::EventAttemptsRefreshed});
            // Taken from the player's status and not worked out here, since a refresh changes the
            // battles left, the refreshes left and possibly the cooldown together.
            _context->CurrentAttempt = AttemptStateForContext();
            ShowAttemptState();
            ShowWindowContext();
        };
    const auto failed = [this, eventContentId](int64_t code) {
        LogError("Failed to refresh event battle limit for event {0}", eventContentId);
        _guard->Refused(code);
    };
    // The scrim is released in the done callback, so a refused refresh frees the screen just as a
    // successful one does.
    _eventService->RefreshBattleLimit(request, {.success = {this, refreshed},
                                                .failure = {this, failed},
                                                .done = {this, [this] { _requestScrim.Release(); }},
                                                .silence = {this, &InstantBattleController::IsShutdown}});
}

}  // namespace Taviolo
