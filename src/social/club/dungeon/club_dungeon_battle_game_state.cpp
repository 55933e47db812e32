/*
 * Sets up a dungeon battle's container: the local battle is bound from the server's start reply,
 * and the dungeon's own end handler receives the same context.
 */
#include "social/club/dungeon/club_dungeon_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "social/club/dungeon/club_dungeon_battle_end_handler.h"

namespace Taviolo {

REGISTER_TYPE(ClubDungeonBattleGameState);

void ClubDungeonBattleGameState::Install(Container& container, const Ref<ITransitionContext>& context,
                                         Action finished) {
    const auto dungeonContext = Cast<TransitionContext>(context);
    // The context must be this state's own type and carry the start reply, since both are
    // dereferenced here.
    const Serverproto::ClubDungeonBattleStartResponse& reply = *dungeonContext->StartBattleResponse;
    BattleLib::LocalBattle::Bind(container, reply.player_id(), reply.bootstrap_bytes());
    container.Bind<IBattleEndHandler, ClubDungeonBattleEndHandler>(dungeonContext);
    if (finished) {
        finished();
    }
}

}  // namespace Taviolo
