/*
 * Installs a friendly battle as one that can be rejoined, recorded under the SocialPvp type. The
 * context must be of this state's type with FindMatchResponse set; the finished callback is passed
 * on and not called here.
 */
#include "social/pvp/friendly/social_pvp_battle_game_state.h"

#include "social/pvp/friendly/social_pvp_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(SocialPvpBattleGameState);

void SocialPvpBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                       Action finished) {
    const auto socialContext = Cast<TransitionContext>(context);
    const auto& reply = *socialContext->FindMatchResponse;
    InstallRejoinableBattle<SocialPvpBattleEndHandler>(container, socialContext, reply,
                                                       reply.player_battle_id(),
                                                       MultiplayerRecovery::MpType::SocialPvp, finished);
}

}  // namespace Taviolo
