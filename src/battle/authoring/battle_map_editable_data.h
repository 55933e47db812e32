#pragma once

#include <optional>

#include "battle/authoring/battle_map_json.h"
#include "engine/core/color.h"
#include "engine/scene/scene_object.h"

namespace Taviolo {

/// Holds the map that is being edited in a scene, and forgets it once the scene plays.
class BattleMapEditableData final : public Component {
public:
    static constexpr Color GIZMO_MAP_COLOR{0.55f, 0.71f, 0.81f, 0.8f};
    static constexpr Color GIZMO_OBSTRUCTION_COLOR{0.87f, 0.29f, 0.33f, 0.8f};

    const std::string& MapId() const { return _battleMapId; }
    /// Null for a map without an id.
    const Gamedata::Json::BattleMap* Map() const;
    void SetMapData(std::optional<Gamedata::Json::BattleMap> map);

    /// The map's grid and obstructions as a new object, which the caller destroys; null without a map.
    Ref<SceneObject> CreateGizmos() const;

private:
    void OnWake() override { _battleMap = {}; }

    SERIALIZED(std::string, _battleMapId);
    SERIALIZED(Gamedata::Json::BattleMap, _battleMap);
};

}  // namespace Taviolo
