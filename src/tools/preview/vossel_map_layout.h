#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Spawn points placed in a scene, on the left side and on the right, in order. A point's world position is
/// where a unit stands, and its orientation the unit's facing.
class VosselMapLayout final : public Component {
public:
    SERIALIZED(std::string, LayoutName);
    SERIALIZED(std::vector<Ref<SceneObject>>, Left);
    SERIALIZED(std::vector<Ref<SceneObject>>, Right);

    /// New lists, in order; points that have gone are left out.
    std::vector<Ref<Transform>> LeftSpawnPoints() const;
    std::vector<Ref<Transform>> RightSpawnPoints() const;
};

/// The formation picker chose a layout; none is its "Reset".
struct DVosselLayoutChangedAction {
    Ref<VosselMapLayout> Layout;
};

}  // namespace Taviolo
