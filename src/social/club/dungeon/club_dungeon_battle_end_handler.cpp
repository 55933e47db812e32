/*
 * Ends a dungeon battle. Both ways out, a battle fought to its end and a quit, meet in one request
 * to the server, and the battle is left for the results screen only from that request's success
 * answer. The win flag sent to the server also picks the state that follows the results.
 */
#include "social/club/dungeon/club_dungeon_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "battle/results/battle_results_game_state.h"
#include "battle/services/battle_handler.h"
#include "engine/core/clock.h"
#include "net/services/battle_service.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/club/dungeon/club_dungeon_door_select_game_state.h"
#include "social/club/dungeon/club_dungeon_game_state.h"

namespace Taviolo {

void ClubDungeonBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    SendBattleEnd(OutcomeOf(*battleEnded), battleEnded->reason(), false);
}

void ClubDungeonBattleEndHandler::BattleQuit() {
    // A quit has no outcome to convert, so a default one is sent.
    SendBattleEnd(Outcome{}, BattleUpdate::BattleEnded::INVALID, true);
}

void ClubDungeonBattleEndHandler::SendBattleEnd(const Outcome& outcome,
                                                BattleUpdate::BattleEnded::Reason reason, bool quit) {
    const auto request = NewMessage<Serverproto::ClubDungeonBattleEndRequest>();
    Fill(*request, outcome);
    const bool delayExit = !quit;
    // Read back from the filled request, so the telemetry, the results and the next state use the
    // very value the server was sent.
    const bool win = request->win();
    // The answer comes after this method has returned, so the flags are captured by value.
    const auto succeeded = [this, win, reason, quit,
                            delayExit](const Message<Serverproto::ClubDungeonBattleEndResponse>& response) {
        const auto delta = Share(response->inventory_delta());
        SendBattleCompleteTelemetry(quit, win, delta);
        // The results screen receives this state as the place to continue to.
        const DGameStateEnvelope continueState =
            win ? DGameStateEnvelope{TypeOf<ClubDungeonDoorSelectGameState>(), nullptr}
                : DGameStateEnvelope{TypeOf<ClubDungeonGameState>(), nullptr};
        _battleHandler->ExitBattle(
            TypeOf<BattleResultsGameState>(), delayExit,
            New<BattleResultsGameState::TransitionContext>(win, reason, delta, continueState, false));
    };
    _battleService->ClubDungeonBattleEnd(request, {.success = {this, succeeded},
                                                   .failure = ExitOnFailure("End club dungeon battle"),
                                                   .silence = {this, [this] { return IsBattleGone(); }}});
}

void ClubDungeonBattleEndHandler::SendBattleCompleteTelemetry(
    bool quit, bool win, const Message<Serverproto::InventoryDelta>& delta) {
    const Ref<TelemetryInfo>& info = _context->TelemetryInfo;
    // Without telemetry info the SDK attribute is skipped along with both logs.
    if (!info) {
        return;
    }
    LogBattleCompleted(*info, win, quit, StarsOrEncounterReached(win, 0));
    LogBattleDelta(*info, delta);
    _kelvoSdk->SetUserAttribute(PARTICIPATED_ATTRIBUTE, Clock::UtcNow());
}

}  // namespace Taviolo
