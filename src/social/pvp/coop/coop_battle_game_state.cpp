#include "social/pvp/coop/coop_battle_game_state.h"

#include "battle/services/remote_battle_websocket.h"
#include "social/pvp/coop/coop_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(CoopBattleGameState);

namespace {
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}

void CoopBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                  Action finished) {
    const auto coopContext = Cast<TransitionContext>(context);
    const Serverproto::CoopFindMatchResponse& reply = *coopContext->FindMatchResponse;
    container.Bind<BattleLib::ABattle, BattleLib::RemoteBattleWebsocket>(
        static_cast<uint8_t>(reply.player_battle_id() & PLAYER_ID_MASK), coopContext->BattleData,
        reply.bootstrap_bytes(), reply.battle_server(), reply.battle_id(), reply.player_token());
    container.Bind<IBattleEndHandler, CoopBattleEndHandler>();
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
