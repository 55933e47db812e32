/*
 * Starts a hill attack as a rejoinable remote battle: the start reply, its player id and the Koth
 * recovery type go from the state's context to the shared install, with KothBattleEndHandler
 * handling the end.
 */
#include "social/pvp/koth/koth_battle_game_state.h"

#include "social/pvp/koth/koth_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(KothBattleGameState);

void KothBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                  Action finished) {
    const auto kothContext = Cast<TransitionContext>(context);
    const auto& reply = *kothContext->StartBattleResponse;
    InstallRejoinableBattle<KothBattleEndHandler>(container, kothContext, reply, reply.player_id(),
                                                  MultiplayerRecovery::MpType::Koth, finished);
}

}  // namespace Taviolo
