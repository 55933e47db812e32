/*
 * Registers both tower battle states and binds, for each, the handler that reports its end.
 */
#include "pve/tower/battle/tower_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "pve/tower/battle/tower_battle_end_handler.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"

namespace Taviolo {

REGISTER_TYPE(TowerBattleGameState);
REGISTER_TYPE(TowerEventBattleGameState);

void BindTowerBattle(Container& container, uint64_t playerId, const std::string& bootstrapBytes) {
    // Kept out of the template in the header, so that users of the header need not include the
    // local battle.
    BattleLib::LocalBattle::Bind(container, playerId, bootstrapBytes);
}

void TowerBattleGameState::BindEndHandler(Container& container, const Ref<TransitionContext>& context) {
    // The handler gets the transition context, whose tower id leads back to the right map
    // afterwards.
    container.Bind<IBattleEndHandler, TowerBattleEndHandler>(context);
}

void TowerEventBattleGameState::BindEndHandler(Container& container, const Ref<TransitionContext>& context) {
    container.Bind<IBattleEndHandler, TowerEventBattleEndHandler>(context);
}

}  // namespace Taviolo
