#pragma once

#include "battle/model/battle_records.h"
#include "battle/model/battle_unit_ownership.h"
#include "engine/scene/scene_object.h"

namespace Taviolo {

class BattleUnit;

/// One hide of a unit; empty when it was refused.
struct DHiddenUnit {
    /// Ends the hide and empties the handle.
    void Show();

    Ref<BattleUnit> Unit{};
    uint32_t HideId = 0;
};

/// One unit on the stage.
class BattleUnit final : public Object {
public:
    using Ownership = BattleUnitOwnership;

    static constexpr int SINGLE_HIDE_PRIORITY = 10;
    static constexpr int TEAM_HIDE_PRIORITY = 20;
    static constexpr int CINEMATIC_HIDE_PRIORITY = 30;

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

    /// Null when it has none with that id.
    Message<BattleBootstrap::Ability> GetAbility(uint8_t abilityId) const;

    /// Refused under a hide of higher priority, and for a unit that is not alive.
    DHiddenUnit Hide(int priority);
    /// Does nothing unless that hide is the one in force.
    void Show(uint32_t hideId);

private:
    DProperties _properties;
};

}  // namespace Taviolo
