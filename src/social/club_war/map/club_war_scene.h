#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "framework/features/feature_scene.h"

namespace Taviolo {

class ClubWarSceneEdge;
class ClubWarSceneNode;

/// The 3D map of a war: one object per node of the game data, named by its id, and the template of the
/// lines drawn between them.
class ClubWarScene final : public AFeatureScene {
public:
    const Ref<ClubWarSceneEdge>& EdgeArchetype() const { return _edgeArchetype; }
    Vector3 MinExtentAdjust() const { return _minExtentAdjust; }
    Vector3 MaxExtentAdjust() const { return _maxExtentAdjust; }
    /// The active ones under the nodes' root.
    std::vector<Ref<ClubWarSceneNode>> GetNodes() const;
    /// Shows what only stands on the map while the clubs fight.
    void EnableBattle(bool enable);

private:
    SERIALIZED(Ref<SceneObject>, _nodesRoot);
    SERIALIZED(Ref<Taviolo::ClubWarSceneEdge>, _edgeArchetype);
    SERIALIZED(Vector3, _minExtentAdjust);
    SERIALIZED(Vector3, _maxExtentAdjust);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _battleRoot);
};

}  // namespace Taviolo
