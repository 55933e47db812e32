#include "social/pvp/friendly/social_pvp_battle_game_state.h"

#include "app/kit/components/opponent_desaturator.h"
#include "battle/services/remote_battle_websocket.h"
#include "social/pvp/friendly/social_pvp_battle_end_handler.h"
#include "social/pvp/services/multiplayer_recovery.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleGameState);

namespace {
/// The battle server numbers its players in one byte.
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void SocialPvpBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                       Action finished) {
    const auto socialContext = Cast<TransitionContext>(context);
    const Serverproto::SocialPvpMatchResponse& reply = *socialContext->FindMatchResponse;
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(reply.player_battle_id() & PLAYER_ID_MASK), socialContext->BattleData,
        reply.bootstrap_bytes(), reply.battle_server(), reply.battle_id(), reply.player_token());
    container.Bind<IBattleEndHandler, SocialPvpBattleEndHandler>(socialContext);
    _desaturator = container.Instantiate<OpponentDesaturator>();
    _desaturator->Initialize();
    if (!socialContext->IsReconnect) {
        _mpRecovery->CacheRecoveryData(MultiplayerRecovery::MpType::SocialPvp, reply.SerializeAsString());
    }
    if (finished) {
        finished();
    }
}

void SocialPvpBattleGameState::Exiting() {
    if (_desaturator) {
        _desaturator->Shutdown();
    }
    _desaturator = nullptr;
    ABattleGameState::Exiting();
}

}  // namespace Taviolo
