#include "events/arena/battle/lta_pvp_battle_game_state.h"

#include "app/kit/components/opponent_desaturator.h"
#include "battle/services/remote_battle_websocket.h"
#include "events/arena/battle/lta_pvp_battle_end_handler.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpBattleGameState);

namespace {
/// The battle server numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void LtaPvpBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                    Action finished) {
    const auto ltaContext = Cast<TransitionContext>(context);
    const Serverproto::LimitedTimeArenaBattleStartResponse& reply = *ltaContext->FindMatchResponse;
    const std::string payload = reply.SerializeAsString();
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(reply.player_battle_id() & PLAYER_ID_MASK), ltaContext->BattleData,
        reply.bootstrap_bytes(), reply.battle_server(), reply.battle_id(), reply.player_token());
    container.Bind<IBattleEndHandler, LtaPvpBattleEndHandler>(ltaContext);
    _desaturator = container.Instantiate<OpponentDesaturator>();
    _desaturator->Initialize();
    if (!ltaContext->IsReconnect) {
        _mpRecovery->CacheRecoveryData(
            MultiplayerRecovery::MpType::LimitedTimeArena, payload,
            ltaContext->LimitedTimeArenaData
                ? std::optional<std::string>(ltaContext->LimitedTimeArenaData->SerializeAsString())
                : std::nullopt);
    }
    if (finished) {
        finished();
    }
}

void LtaPvpBattleGameState::Exiting() {
    if (_desaturator) {
        _desaturator->Shutdown();
    }
    _desaturator = nullptr;
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
