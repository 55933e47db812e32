/*
 * Looks up a unit's stored battle state by its definition id. Both queries go through GetState and
 * supply their own default when it finds none: alive, and 1.0 for health.
 */
#include "units/model/persisted_player_battle_units.h"

#include "engine/core/lists.h"

namespace Taviolo {

bool PersistedPlayerBattleUnits::IsAlive(uint64_t unitId) const {
    const auto state = GetState(unitId);
    return !state || state->is_alive();
}

float PersistedPlayerBattleUnits::GetHealthPercent(uint64_t unitId) const {
    const auto state = GetState(unitId);
    return state ? state->health_percent() : 1.0f;
}

Message<Serverproto::UnitBattleState> PersistedPlayerBattleUnits::GetState(uint64_t unitId) const {
    return Lists::ValueOr(_unitStates, unitId);
}

}  // namespace Taviolo
