#pragma once

#include <string>
#include <vector>

#include "battle/stage/battle_unit.h"

namespace Engine {
class Scene;
}

namespace Taviolo {

/// The units on the stage, by the ids that the engine gives them.
class BattleUnitsController final : public Object {
public:
    void Initialize(const Ref<Scene>& contentScene);
    void LoadAssets(const std::vector<std::string>& assetIds, Action finished);
    void TickUpdate();
    void UnitVisualTickUpdate();
    void Shutdown();

    /// Null when it is not on the stage.
    Ref<BattleUnit> GetUnit(uint8_t unitId, bool logMissing) const;

    void Spawn(uint8_t unitId, const Message<BattleBootstrap::Unit>& unitData, float x, float y,
               uint8_t playerId, uint8_t teamId, BattleUnitOwnership ownership, uint32_t maxHp,
               uint8_t spawnIndex, uint32_t altTemplateId);
    void Despawn(uint8_t unitId);
    void Flee(uint8_t unitId);
    void SetFutureDeathTime(uint8_t unitId, float deathTime);
    void SetPosition(uint8_t unitId, float x, float y);
    void SetAutoAttackTarget(uint8_t unitId, uint8_t targetUnitId);
    void ClearAutoAttackTarget(uint8_t unitId);
    void SetUnitStartCast(uint8_t unitId, uint8_t abilityId, uint16_t castId);
    void SetUnitEndCast(uint8_t unitId, uint16_t castId);
    void EndDeathVisuals();
    void PlayVictory(int32_t winningTeam);
};

}  // namespace Taviolo
