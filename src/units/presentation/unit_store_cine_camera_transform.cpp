/*
 * Registers both components and works out the circling camera's height and distance by adding its
 * settings to the model's local y and z.
 */
#include "units/presentation/unit_store_cine_camera_transform.h"

#include "engine/scene/transform.h"

namespace Taviolo {

REGISTER_TYPE(UnitStoreCineCameraTransform);
REGISTER_TYPE(UnitStoreLightSetup);

float UnitStoreCineCameraTransform::GetRotCamHeightFromModel() const {
    return GetTransform()->LocalPosition().y + Properties.RotCamSettings.Height;
}

float UnitStoreCineCameraTransform::GetZdistanceFromModel() const {
    return GetTransform()->LocalPosition().z + Properties.RotCamSettings.Radius;
}

}  // namespace Taviolo
