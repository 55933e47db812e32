#pragma once

#include "engine/scene/component.h"
#include "framework/util/archetype_copies.h"

namespace Taviolo {

/// Marks a place on the ground where a unit can be summoned.
class BattleSpawnPointComponent final : public Component, public IComponentArchetypePooledItem {
public:
    void Initialize() override {}
    void Reinitialize() override {}
    void Shutdown() override;

    int SpawnIndex = 0;
    int TeamId = 0;
    bool IsOccupied = false;
};

}  // namespace Taviolo
