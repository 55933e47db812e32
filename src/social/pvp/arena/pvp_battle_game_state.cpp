/*
 * Installs a ranked battle as a rejoinable one whose end is handled by PvpBattleEndHandler.
 */
#include "social/pvp/arena/pvp_battle_game_state.h"

#include "social/pvp/arena/pvp_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(PvpBattleGameState);

void PvpBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                 Action finished) {
    const auto pvpContext = Cast<TransitionContext>(context);
    // Precondition: the context is this state's TransitionContext and its FindMatchResponse is
    // set, because the battle id comes from that reply.
    const auto& reply = *pvpContext->FindMatchResponse;
    InstallRejoinableBattle<PvpBattleEndHandler>(container, pvpContext, reply, reply.player_battle_id(),
                                                 MultiplayerRecovery::MpType::Pvp, finished);
}

}  // namespace Taviolo
