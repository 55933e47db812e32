/*
 * Sets up the battle through the shared rejoinable battle install, with `ClubWarBattleEndHandler`
 * to deal with its end.
 */
#include "social/club_war/battle/club_war_battle_game_state.h"

#include "social/club_war/battle/club_war_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(ClubWarBattleGameState);

void ClubWarBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                     Action finished) {
    const auto warContext = Cast<TransitionContext>(context);
    // Dereferenced at once, so the context must already carry the start reply when the state is
    // entered.
    const auto& reply = *warContext->StartBattleResponse;
    InstallRejoinableBattle<ClubWarBattleEndHandler>(container, warContext, reply, reply.player_id(),
                                                     MultiplayerRecovery::MpType::ClubWar, finished);
}

}  // namespace Taviolo
