#include "social/club_war/battle/club_war_battle_game_state.h"

#include "app/kit/components/opponent_desaturator.h"
#include "battle/services/remote_battle_websocket.h"
#include "social/club_war/battle/club_war_battle_end_handler.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarBattleGameState);

namespace {
/// The battle server numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void ClubWarBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                     Action finished) {
    const auto warContext = Cast<TransitionContext>(context);
    const Serverproto::ClubWarBattleStartResponse& reply = *warContext->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), warContext->BattleData,
        reply.bootstrap_bytes(), reply.battle_server(), reply.battle_id(), reply.player_token());
    container.Bind<IBattleEndHandler, ClubWarBattleEndHandler>(warContext);
    _desaturator = container.Instantiate<OpponentDesaturator>();
    _desaturator->Initialize();
    if (!warContext->IsReconnect) {
        _mpRecovery->CacheRecoveryData(MultiplayerRecovery::MpType::ClubWar, reply.SerializeAsString());
    }
    if (finished) {
        finished();
    }
}

void ClubWarBattleGameState::Exiting() {
    if (_desaturator) {
        _desaturator->Shutdown();
    }
    _desaturator = nullptr;
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
