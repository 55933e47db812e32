#pragma once

#include "engine/ui/rect_transform.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Keeps a rectangle, shrunk to a point, over an object of the world. The rectangle's parent covers the
/// screen.
class UIHoverOverSceneObject final : public Component {
public:
    void SetTarget(const Ref<SceneObject>& target) { _target = target; }

private:
    void OnUpdate() override;

    SERIALIZED_OPTIONAL(Ref<SceneObject>, _target);
    /// Defaults to its own.
    SERIALIZED_OPTIONAL(Ref<RectTransform>, _rectTransform);
};

}  // namespace Taviolo
