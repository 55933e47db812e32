#pragma once

#include <string>

#include "engine/scene/scene_object.h"
#include "framework/tessark.h"

namespace Taviolo {

/// For work on a scene: the r key puts the main camera where a battle would have it.
class CameraResetToGameView final : public Component {
public:
    void ResetCamera();

    SERIALIZED(Vector3, defaultCamPos, 9.1f, 4.27f, -3.73f);
    SERIALIZED(Vector3, defaultCamRot, 21.197f, -59.5f, 0.0f);
    SERIALIZED(Vector3, newCamPos);
    SERIALIZED(Vector3, newCamRot);
    SERIALIZED(std::string, tip,
               "Press the r key to reset the camera view to the default in-game view.\n"
               "     Press the m key to toggle between melee and wide view.");

private:
    void OnStart() override;
    void OnUpdate() override;
    void ShowTip();
};

}  // namespace Taviolo
