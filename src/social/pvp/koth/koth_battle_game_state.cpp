#include "social/pvp/koth/koth_battle_game_state.h"

#include "app/kit/components/opponent_desaturator.h"
#include "battle/services/remote_battle_websocket.h"
#include "social/pvp/koth/koth_battle_end_handler.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

REGISTER_TYPE(KothBattleGameState);

namespace {
/// The battle server numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void KothBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                  Action finished) {
    const auto kothContext = Cast<TransitionContext>(context);
    const Serverproto::KothBattleStartResponse& reply = *kothContext->StartBattleResponse;
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(reply.player_id() & PLAYER_ID_MASK), kothContext->BattleData,
        reply.bootstrap_bytes(), reply.battle_server(), reply.battle_id(), reply.player_token());
    container.Bind<IBattleEndHandler, KothBattleEndHandler>(kothContext);
    _desaturator = container.Instantiate<OpponentDesaturator>();
    _desaturator->Initialize();
    if (!kothContext->IsReconnect) {
        _mpRecovery->CacheRecoveryData(MultiplayerRecovery::MpType::Koth, reply.SerializeAsString());
    }
    if (finished) {
        finished();
    }
}

void KothBattleGameState::Exiting() {
    if (_desaturator) {
        _desaturator->Shutdown();
    }
    _desaturator = nullptr;
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
