#include "events/battle/event_battle_end_handler.h"

#include "app/services/telemetry_translator.h"
#include "battle/model/battle_extensions.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/services/battle_handler.h"
#include "events/model/event_actions.h"
#include "net/services/battle_service.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"

namespace Taviolo {

class DailyEventGameState;
class HomeGameState;
class ScheduledEventGameState;

void EventBattleEndHandler::HandleBattleEnd(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    const auto request = NewMessage<Serverproto::EventBattleEndRequest>();
    request->set_win(battleEnded->winning_team() == _battle->PlayerTeamId());
    request->set_star_level(BattleExtensions::StarsWon(*battleEnded, _battle->PlayerTeamId()));
    Serverproto::BattleService::GetBattleActivityResults(request->mutable_activity_results(),
                                                         _battle->PlayerId(), *battleEnded);
    SendBattleEnd(request, battleEnded->reason(), false);
}

void EventBattleEndHandler::HandleBattleQuit() {
    const auto request = NewMessage<Serverproto::EventBattleEndRequest>();
    request->set_win(false);
    request->set_star_level(0);
    SendBattleEnd(request, BattleUpdate::BattleEnded::Default, true);
}

void EventBattleEndHandler::SendBattleEnd(const Message<Serverproto::EventBattleEndRequest>& request,
                                          BattleUpdate::BattleEnded::Reason reason, bool quit) {
    const bool delayExit = !quit;
    const auto succeeded = [this, request, reason,
                            quit](const Message<Serverproto::EventBattleEndResponse>& response) {
        BattleEndSucceeded(request, response, reason, quit);
    };
    const auto failed = [this, delayExit](int64_t code) {
        LogError("End battle call failed, code: {0}", code);
        if (!_battle->IsShutdown()) {
            _battleHandler->ExitBattle(TypeOf<HomeGameState>(), delayExit, nullptr);
        }
    };
    // Never silenced: the stars and the analytics are recorded even after the battle has gone.
    _battleService->EventBattleEnd(
        request,
        {.success = {this, succeeded}, .failure = {this, failed}, .silence = {this, [] { return false; }}});
}

void EventBattleEndHandler::BattleEndSucceeded(const Message<Serverproto::EventBattleEndRequest>& request,
                                               const Message<Serverproto::EventBattleEndResponse>& response,
                                               BattleUpdate::BattleEnded::Reason reason, bool quit) {
    SendBattleCompleteTelemetry(quit, *request, response);
    _dispatch->Dispatch(DEventProgressUpdatedAction{_context->EventId, request->star_level(), false});
    if (_battle->IsShutdown()) {
        return;
    }
    const uint64_t eventContentId = _context->EventId ? _context->EventId->event_content_id() : 0;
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
    if (!info) {
        return;
    }
    const int64_t value = request.win() ? static_cast<int64_t>(request.star_level())
                                        : static_cast<int64_t>(_battleHandler->CurrentEncounterIndex());
    AnalyticsData data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME",
                          Any(_telemetryTranslator->TelemetryBattleOutcome(request.win(), quit)));
    data.insert_or_assign("PLAY_SPEED", Any(AutoBattle::TimeScaleOf(_autoBattleController->Speed())));
    data.insert_or_assign("AUTO_PLAY",
                          Any(static_cast<int32_t>(_autoBattleController->AutoBattleEverEnabled() ? 1 : 0)));
    _dispatch->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                .Name = info->Name,
                                                .St1 = "PROG",
                                                .St2 = "BATTLE_COMPLETED",
                                                .St3 = info->St3,
                                                .Val = value,
                                                .Data = std::move(data)});
    _dispatch->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info->RefId,
                                                         .Name = info->Name,
                                                         .St3 = info->St3,
                                                         .Delta = Share(response->inventory_delta()),
                                                         .Data = info->BaseData});
    const uint64_t eventContentId = _context->EventId ? _context->EventId->event_content_id() : 0;
    if (_context->EventType == EventGameStateContext::EventType::Daily) {
        if (_context->IsLastTier) {
            _kelvoSdk->SetUserAttribute("CHALLENGE_COMPLETE_LAST_TS", Clock::UtcNow());
        }
        return;
    }
    const std::string id = std::to_string(eventContentId);
    _kelvoSdk->SetUserAttribute("PARTICIPATED_SCHEDULED_EVENT_" + id, Clock::UtcNow());
    _kelvoSdk->SetUserAttribute(
        "EVENT_TIER_" + id, static_cast<int64_t>(_playerDc->GetHighestCompletedEventTier(eventContentId)));
}

}  // namespace Taviolo
