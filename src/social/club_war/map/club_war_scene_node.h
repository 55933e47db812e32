#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "framework/tessark.h"
#include "gamedata/tables.h"
#include "proto/serverproto.h"

namespace Taviolo {

/// A node's object on the war map, named by the game-data node id: tinted in its owner's colour, built or
/// rebuilding, damaged by its defeated defenders, and marked when the leaders target it.
class ClubWarSceneNode final : public Component {
public:
    static constexpr uint64_t DEFAULT_MID_HEALTH_MIN_DEFENDERS_DEFEATED = 1;
    static constexpr uint64_t DEFAULT_LOW_HEALTH_MAX_DEFENDERS_REMAIN = 2;

    void SetData(const Serverproto::ClubWar::NodeSummary& summary, bool isTargeted);
    /// White for anything but the three teams.
    Color GetColorForTeam(Gamedata::ClubWarTeam team) const;

private:
    void ShowRoot(const Ref<SceneObject>& root, bool show) const;

    SERIALIZED(std::vector<Ref<Renderer>>, _tintableRenderers);
    SERIALIZED(std::string, _tintPropertyName, "_Color");
    SERIALIZED(Color, _teamAColor);
    SERIALIZED(Color, _teamBColor);
    SERIALIZED(Color, _teamCColor);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _builtRoot);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _rebuildingRoot);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _midHealthRoot);
    SERIALIZED(uint64_t, _midHealthMinDefendersDefeated, DEFAULT_MID_HEALTH_MIN_DEFENDERS_DEFEATED);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _lowHealthRoot);
    SERIALIZED(uint64_t, _lowHealthMaxDefendersRemain, DEFAULT_LOW_HEALTH_MAX_DEFENDERS_REMAIN);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _targetRoot);
};

}  // namespace Taviolo
