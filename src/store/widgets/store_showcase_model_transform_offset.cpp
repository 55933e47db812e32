/*
 * Copies the local position, Euler angles and scale of the component's own transform into its
 * fields, all relative to the parent.
 */
#include "store/widgets/store_showcase_model_transform_offset.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(StoreShowcaseModelTransformOffset);

void StoreShowcaseModelTransformOffset::CopyTransformProperties() {
    const auto transform = GetTransform();
    Position = transform->LocalPosition();
    Rotation = transform->LocalEulerAngles();
    Scale = transform->LocalScale();
}

}  // namespace Taviolo
