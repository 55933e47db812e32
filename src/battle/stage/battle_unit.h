#pragma once

#include "battle/model/battle_records.h"
#include "battle/model/battle_unit_ownership.h"
#include "engine/scene/scene_object.h"

namespace Taviolo {

/// Who a unit on the stage is.
class BattleUnit final : public Object {
public:
    using Ownership = BattleUnitOwnership;

    /// What a unit is spawned with.
    struct DProperties {
        Ref<Engine::SceneObject> SceneObject{};
        uint8_t Id = 0;
        uint8_t PlayerId = 0;
        uint8_t TeamId = 0;
        Ownership Owner{};
        Message<BattleBootstrap::Unit> UnitData{};
        uint8_t SpawnIndex = 0;
    };

    uint8_t Id() const { return _properties.Id; }
    uint8_t PlayerId() const { return _properties.PlayerId; }
    uint8_t TeamId() const { return _properties.TeamId; }
    uint8_t SpawnIndex() const { return _properties.SpawnIndex; }
    Ownership Owner() const { return _properties.Owner; }
    const Message<BattleBootstrap::Unit>& UnitData() const { return _properties.UnitData; }

private:
    DProperties _properties;
};

}  // namespace Taviolo
