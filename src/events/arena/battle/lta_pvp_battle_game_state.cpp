/*
 * Installs an arena battle with `LtaPvpBattleEndHandler` as its end handler, under the battle id
 * from the server's start reply.
 */
#include "events/arena/battle/lta_pvp_battle_game_state.h"

#include "events/arena/battle/lta_pvp_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(LtaPvpBattleGameState);

void LtaPvpBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                    Action finished) {
    // The context has to be a `TransitionContext` that carries a `FindMatchResponse`, because both
    // are read at once; only the arena may be absent, and is then passed on as no value.
    const auto ltaContext = Cast<TransitionContext>(context);
    const auto& reply = *ltaContext->FindMatchResponse;
    // The arena is kept beside the start, so that a rejoined battle knows it again.
    const auto arena = ltaContext->LimitedTimeArenaData
                           ? std::optional<std::string>(ltaContext->LimitedTimeArenaData->SerializeAsString())
                           : std::nullopt;
    InstallRejoinableBattle<LtaPvpBattleEndHandler>(container, ltaContext, reply, reply.player_battle_id(),
                                                    MultiplayerRecovery::MpType::LimitedTimeArena, finished,
                                                    arena);
}

}  // namespace Taviolo
