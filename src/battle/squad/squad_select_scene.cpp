/*
 * Registers the stage's types and copies a model's local transform into its offset, with the
 * rotation as the Euler angles that the unit slot turns back into a quaternion.
 */
#include "battle/squad/squad_select_scene.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(SquadSelectScene);
REGISTER_TYPE(SquadSelectModelTransformOffset);

void SquadSelectModelTransformOffset::CopyTransformProperties() {
    const Ref<Transform> transform = GetTransform();
    Position = transform->LocalPosition();
    Rotation = transform->LocalRotation().EulerAngles();
    Scale = transform->LocalScale();
}

}  // namespace Taviolo
