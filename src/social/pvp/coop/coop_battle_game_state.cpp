/*
 * Wires a co-op battle from the match reply and its bootstrap data, and binds the handler that
 * ends it. The context must be this state's own type with FindMatchResponse set, as both are
 * dereferenced unchecked.
 */
#include "social/pvp/coop/coop_battle_game_state.h"

#include "battle/flow/remote_battle_game_state.h"
#include "social/pvp/coop/coop_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(CoopBattleGameState);

void CoopBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                  Action finished) {
    const auto coopContext = Cast<TransitionContext>(context);
    const Serverproto::CoopFindMatchResponse& reply = *coopContext->FindMatchResponse;
    BindRemoteBattle(container, reply.player_battle_id(), coopContext->BattleData, reply);
    container.Bind<IBattleEndHandler, CoopBattleEndHandler>();
    // Called after the bindings, so whoever waits finds them complete.
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
