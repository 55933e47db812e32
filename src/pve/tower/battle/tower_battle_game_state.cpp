#include "pve/tower/battle/tower_battle_game_state.h"

#include "battle/services/local_battle.h"
#include "pve/tower/battle/tower_battle_end_handler.h"
#include "pve/tower/battle/tower_event_battle_game_state.h"

namespace Taviolo {

REGISTER_TYPE(TowerBattleGameState);
REGISTER_TYPE(TowerEventBattleGameState);

namespace {
constexpr uint64_t PLAYER_ID_MASK = 0xff;
}  // namespace

void BindTowerBattle(Container& container, uint64_t playerId, const std::string& bootstrapBytes) {
    container.Bind<BattleLib::ABattle, BattleLib::LocalBattle>(
        static_cast<uint8_t>(playerId & PLAYER_ID_MASK), bootstrapBytes, true);
}

void TowerBattleGameState::BindEndHandler(Container& container, const Ref<TransitionContext>& context) {
    container.Bind<IBattleEndHandler, TowerBattleEndHandler>(context);
}

void TowerEventBattleGameState::BindEndHandler(Container& container, const Ref<TransitionContext>& context) {
    container.Bind<IBattleEndHandler, TowerEventBattleEndHandler>(context);
}

}  // namespace Taviolo
