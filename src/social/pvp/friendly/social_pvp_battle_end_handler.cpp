#include "social/pvp/friendly/social_pvp_battle_end_handler.h"

#include "app/model/telemetry_info.h"
#include "app/services/telemetry_translator.h"
#include "battle/services/battle_auto_battle_controller.h"
#include "engine/core/lists.h"
#include "framework/time/chronos.h"
#include "net/proto_util.h"
#include "player/model/player_domain_controller.h"
#include "sdk/kelvo_sdk_actions.h"
#include "sdk/kelvo_sdk_controller.h"
#include "social/hub/social_game_state.h"
#include "social/pvp/friendly/social_pvp_battle_results_game_state.h"
#include "social/pvp/friendly/social_pvp_mode_game_state.h"

namespace Taviolo {

class HomeGameState;

void SocialPvpBattleEndHandler::BattleEnded(const Message<BattleUpdate::BattleEnded>& battleEnded) {
    _battleEnded = battleEnded;
    const int32_t team = _battle->PlayerTeamId();
    const auto* own = Lists::FindOrNull(battleEnded->team_results(),
                                        [team](const auto& result) { return result.team_id() == team; });
    _stars = own != nullptr ? own->star_count() : 0;
    _win = battleEnded->winning_team() == team;
    _quit = battleEnded->reason() == BattleUpdate::BattleEnded::Forfeit;
    _playSpeed = AutoBattle::TimeScaleOf(_autoBattleController->Speed());
    _wasEverAuto = _autoBattleController->AutoBattleEverEnabled();
    RequestBattleResults({this, &SocialPvpBattleEndHandler::ResultsArrived},
                         {this, &SocialPvpBattleEndHandler::ResultsFailed});
}

void SocialPvpBattleEndHandler::ResultsArrived(
    const Message<Serverproto::MultiplayerBattleResultResponse>& reply) {
    SendBattleCompleteTelemetry(_win, _quit && !_win, *reply);
    if (IsBattleGone()) {
        return;
    }
    const Message<Serverproto::PlayerProfileSimple> opponent =
        _context && _context->FindMatchResponse
            ? ProtoUtil::ToSimpleProfile(_context->FindMatchResponse->opponent())
            : NewMessage<Serverproto::PlayerProfileSimple>();
    DGameStateEnvelope socialArea{TypeOf<SocialGameState>(), New<SocialPvpModeGameState::SocialPvpContext>()};
    _battleHandler->ExitBattle<SocialPvpBattleResultsGameState>(
        New<SocialPvpBattleResultsGameState::TransitionContext>(
            _win, _battleEnded->reason(), Share(reply->inventory_delta()), _stars, socialArea,
            Share(reply->pvp_takeover_response()), opponent));
}

void SocialPvpBattleEndHandler::ResultsFailed() {
    LogError("Failed to retrieve results for pvp battle");
    if (!IsBattleGone()) {
        _battleHandler->ExitBattle<HomeGameState>();
    }
}

void SocialPvpBattleEndHandler::SendBattleCompleteTelemetry(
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
    _dispatchSystem->Dispatch(DKelvoSdkLogEventAction{.ReferenceId = info->RefId,
                                                      .Name = info->Name,
                                                      .St1 = "PROG",
                                                      .St2 = "BATTLE_COMPLETED",
                                                      .St3 = info->St3,
                                                      .Data = std::move(data)});
    _dispatchSystem->Dispatch(DKelvoSdkLogInventoryDeltaAction{.ReferenceId = info->RefId,
                                                               .Name = info->Name,
                                                               .St3 = info->St3,
                                                               .Delta = Share(reply.inventory_delta()),
                                                               .Data = info->BaseData});
    _kelvoSdk->SetUserAttribute("PARTICIPATED_SOCIAL_PVP", Chronos::CurrentRealTimeUtc());
}

}  // namespace Taviolo
