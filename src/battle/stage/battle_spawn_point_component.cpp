/*
 * Frees the point on shutdown; -1 equals no unit's unsigned index or team.
 */
#include "battle/stage/battle_spawn_point_component.h"

namespace Taviolo {

REGISTER_TYPE(BattleSpawnPointComponent);

void BattleSpawnPointComponent::Shutdown() {
    SpawnIndex = -1;
    TeamId = -1;
    IsOccupied = false;
}

}  // namespace Taviolo
