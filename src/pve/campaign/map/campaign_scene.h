#pragma once

#include "engine/core/vector.h"
#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The rig of the backdrop camera, which the map's scroll moves between two places.
class CampaignBackdropCameraDolly final : public Component {
public:
    SERIALIZED(Ref<SceneObject>, VirtualCamera);
    SERIALIZED(Vector3, MinPosition);
    SERIALIZED(Vector3, MaxPosition);
};

/// The 3D background of a campaign.
class CampaignScene final : public AFeatureScene {
public:
    const Ref<CampaignBackdropCameraDolly>& BackdropCameraDolly() const { return _backdropCameraDolly; }

private:
    SERIALIZED_OPTIONAL(Ref<CampaignBackdropCameraDolly>, _backdropCameraDolly);
};

}  // namespace Taviolo
