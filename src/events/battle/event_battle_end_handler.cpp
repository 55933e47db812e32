/*
 * Sends the outcome of an event battle to the server and, once it has answered, leads the player
 * on to the results. A finished battle and a quit one both go through SendBattleEnd, differing in
 * outcome, reason and the quit flag. The success path logs telemetry and dispatches the event's
 * progress before it asks whether the battle is gone, since only the change of state depends on
 * that.
 */
#include "events/battle/event_battle_end_handler.h"

#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_handler.h"
#include "events/model/event_actions.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

// Only named in TypeOf here, for which a declaration is enough.
class DailyEventGameState;
class ScheduledEventGameState;

void EventBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    SendBattleEnd(OutcomeOf(*battleEnded), battleEnded->reason(), false);
}

void EventBattleEndHandler::BattleQuit() {
    // A quit comes without a result message, so the outcome is a default one and the flag tells
    // the two cases apart.
    SendBattleEnd(Outcome{}, BattleUpdate::BattleEnded::Default, true);
}

void EventBattleEndHandler::SendBattleEnd(const Outcome& outcome, BattleUpdate::BattleEnded::Reason reason,
                                          bool quit) {
    const auto request = NewMessage<Serverproto::EventBattleEndRequest>();
    Fill(*request, outcome);
    // The request is captured for later because its win flag and star level, not the response,
    // feed the progress action, the telemetry and the results screen.
    const auto succeeded = [this, request, reason,
                            quit](const Message<Serverproto::EventBattleEndResponse>& response) {
        BattleEndSucceeded(request, response, reason, quit);
    };
    // Never silenced: the stars and the analytics are recorded even after the battle has gone.
    _battleService->EventBattleEnd(request,
                                   {.success = {this, succeeded}, .failure = ExitOnFailure("End battle")});
}

void EventBattleEndHandler::BattleEndSucceeded(const Message<Serverproto::EventBattleEndRequest>& request,
                                               const Message<Serverproto::EventBattleEndResponse>& response,
                                               BattleUpdate::BattleEnded::Reason reason, bool quit) {
    SendBattleCompleteTelemetry(quit, *request, response);
    _dispatch->Dispatch(DEventProgressUpdatedAction{_context->EventId, request->star_level(), false});
    if (IsBattleGone()) {
        return;
    }
    const uint64_t eventContentId = _context->EventId ? _context->EventId->event_content_id() : 0;
    // A type other than Scheduled continues to the daily events.
    const Type continueType = _context->EventType == EventGameStateContext::EventType::Scheduled
                                  ? TypeOf<ScheduledEventGameState>()
                                  : TypeOf<DailyEventGameState>();
    const DGameStateEnvelope continueState{
        continueType, New<EventGameStateContext>(eventContentId, EventTierPanel::Info, true)};
    const auto resultsContext = New<BattleResultsGameState::TransitionContext>(
        request->win(), reason, static_cast<int32_t>(request->star_level()),
        Share(response->inventory_delta()), continueState, true);
    _battleHandler->ExitBattle(TypeOf<BattleResultsGameState>(), !quit, resultsContext);
}

void EventBattleEndHandler::SendBattleCompleteTelemetry(
    bool quit, const Serverproto::EventBattleEndRequest& request,
    const Message<Serverproto::EventBattleEndResponse>& response) {
    const Ref<TelemetryInfo>& info = _context->TelemetryInfo;
    // Without telemetry info the user attributes below are skipped too, not just the log entries.
    if (!info) {
        return;
    }
    LogBattleCompleted(*info, request.win(), quit,
                       StarsOrEncounterReached(request.win(), request.star_level()));
    LogBattleDelta(*info, Share(response->inventory_delta()));
    const uint64_t eventContentId = _context->EventId ? _context->EventId->event_content_id() : 0;
    if (_context->EventType == EventGameStateContext::EventType::Daily) {
        if (_context->IsLastTier) {
            _kelvoSdk->SetUserAttribute("CHALLENGE_COMPLETE_LAST_TS", Clock::UtcNow());
        }
        return;
    }
    // Each event gets attributes of its own: id 42 gives PARTICIPATED_SCHEDULED_EVENT_42 and
    // EVENT_TIER_42. A daily battle has returned before this point.
    const std::string id = std::to_string(eventContentId);
    _kelvoSdk->SetUserAttribute("PARTICIPATED_SCHEDULED_EVENT_" + id, Clock::UtcNow());
    // The highest completed tier in the player's data, which need not be the one just fought.
    _kelvoSdk->SetUserAttribute(
        "EVENT_TIER_" + id, static_cast<int64_t>(_playerDc->GetHighestCompletedEventTier(eventContentId)));
}

}  // namespace Taviolo
