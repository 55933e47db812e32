#include "social/pvp/arena/pvp_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "battle/squad/squad_select_game_state.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/pvp/arena/pvp_battle_results_game_state.h"

namespace Taviolo {

class HomeGameState;

void PvpBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    _battleEnded = battleEnded;
    const int32_t team = _battle->PlayerTeamId();
    const auto* own = Lists::FindOrNull(battleEnded->team_results(),
                                        [team](const auto& result) { return result.team_id() == team; });
    _stars = own != nullptr ? own->star_count() : 0;
    _win = battleEnded->winning_team() == team;
    _quit = battleEnded->reason() == BattleUpdate::BattleEnded::Forfeit;
    _playSpeed = AutoBattle::TimeScaleOf(_autoBattleController->Speed());
    _wasEverAuto = _autoBattleController->AutoBattleEverEnabled();
    // The reply replaces the player's record of the score; the old one stays as it was.
    _oldPvpScore = Share(_playerDc->Record().pvp_score());
    RequestBattleResults({this, &PvpBattleEndHandler::ResultsArrived},
                         {this, &PvpBattleEndHandler::ResultsFailed});
}

void PvpBattleEndHandler::ResultsArrived(const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
    SendBattleCompleteTelemetry(_win, _quit && !_win, *reply);
    if (IsBattleGone()) {
        return;
    }
    DGameStateEnvelope squadSelect{TypeOf<SquadSelectGameState>(), New<SquadSelectGameState::PvpContext>()};
    _battleHandler->ExitBattle<PvpBattleResultsGameState>(New<PvpBattleResultsGameState::TransitionContext>(
        _win, _battleEnded->reason(), Share(reply->inventory_delta()), _oldPvpScore->current_season_score(),
        _playerDc->Record().pvp_score().current_season_score(), _stars, squadSelect,
        Share(reply->pvp_takeover_response())));
}

void PvpBattleEndHandler::ResultsFailed() {
    LogError("Failed to retrieve results for pvp battle");
    if (!IsBattleGone()) {
        _battleHandler->ExitBattle<HomeGameState>();
    }
}

void PvpBattleEndHandler::SendBattleCompleteTelemetry(
    bool win, bool quit, const Serverproto::MultiplayerBattleResultResponse& reply) {
    const Ref<TelemetryInfo> info = _context ? _context->TelemetryInfo : nullptr;
    if (!info) {
        return;
    }
    OrderedMap<std::string, Any> data = info->BaseData;
    data.insert_or_assign("BATTLE_OUTCOME", Any(_telemetryTranslator->TelemetryBattleOutcome(win, quit)));
    data.insert_or_assign(
        "MATCH_ID",
        Any(_context->FindMatchResponse ? _context->FindMatchResponse->match_id() : std::string()));
    data.insert_or_assign("PLAY_SPEED", Any(_playSpeed));
    data.insert_or_assign("AUTO_PLAY", Any(static_cast<int32_t>(_wasEverAuto ? 1 : 0)));
    std::optional<int64_t> value;
    if (reply.has_pvp_score()) {
        value = static_cast<int64_t>(reply.pvp_score().current_season_score());
    }
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                      .Name = info->Name,
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_COMPLETED",
                                                      .St3 = info->St3,
                                                      .Val = value,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info->RefId,
                                                               .Name = info->Name,
                                                               .St3 = info->St3,
                                                               .Delta = Share(reply.inventory_delta()),
                                                               .Data = info->BaseData});
    _kelvoSdk->SetUserAttribute("PARTICIPATED_PVP", Chronos::CurrentRealTimeUtc());
}

}  // namespace Taviolo
