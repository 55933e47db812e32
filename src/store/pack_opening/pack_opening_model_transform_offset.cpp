/*
 * Captures an object's local position, Euler angles and scale as offset data, so that a placement
 * made by hand can be kept.
 */
#include "store/pack_opening/pack_opening_model_transform_offset.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(PackOpeningModelTransformOffset);

void PackOpeningModelTransformOffset::CopyTransformProperties() {
    const auto transform = GetTransform();
    Position = transform->LocalPosition();
    Rotation = transform->LocalEulerAngles();
    Scale = transform->LocalScale();
}

}  // namespace Taviolo
