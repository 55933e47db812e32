#pragma once

#include "engine/scene/component.h"
#include "units/presentation/unit_serialization.h"

namespace Taviolo {

/// On a unit's model: where the unit screens' cameras stand, and how it is lit.
///
/// The placements are written in the model's template and read as they stand: the game has no editor in
/// which to tune them while a screen is open, so nothing announces changes to them or saves them to a file.
class UnitStoreCineCameraTransform final : public Component {
public:
    /// Where the gear screen's camera stands.
    struct GearViewSettings {
        SERIALIZED(UnitSerialization::CamSetup, CamSetup);
    };

    /// Where the stone screen's camera stands.
    struct ThaumarViewSettings {
        SERIALIZED(UnitSerialization::CamSetup, CamSetup);
    };

    /// The camera that circles the model.
    struct RotSettings {
        SERIALIZED(float, RotationLeft);
        SERIALIZED(float, RotationRight);
        SERIALIZED(float, Radius);
        SERIALIZED(float, Angle);
        SERIALIZED(float, Fov);
        SERIALIZED(float, Height);
        SERIALIZED(float, Speed);
    };

    struct UnitProperties {
        SERIALIZED(GearViewSettings, GearViewSetting);
        SERIALIZED(ThaumarViewSettings, ThaumarViewSetting);
        SERIALIZED(RotSettings, RotCamSettings);
        // The store camera zooms from the start to the target.
        SERIALIZED(Vector3, StoreStartPos);
        SERIALIZED(float, StoreStartFov, 70.0f);
        SERIALIZED(Vector3, StoreTargetPos);
        SERIALIZED(float, StoreTargetFov, 70.0f);
        SERIALIZED(Vector3, TargetAngle);
        SERIALIZED(bool, OverrideFov);
        SERIALIZED(float, StoreFov);
        SERIALIZED(UnitSerialization::LightSetup, LightSetup);
    };

    // The circling camera's pivot, and its distance.
    float GetRotCamHeightFromModel() const;
    float GetZdistanceFromModel() const;

    SERIALIZED(UnitProperties, Properties);
};

/// On an older model: its lights alone, each placed by its own position, rotation and scale.
class UnitStoreLightSetup final : public Component {
public:
    struct BaseProperties {
        SERIALIZED(Vector3, Pos);
        SERIALIZED(Vector3, Rotation);
        SERIALIZED(Vector3, Scale);
        SERIALIZED(Color, Color);
        SERIALIZED(float, Intensity);
    };

    struct DirectionalLight : BaseProperties {};

    struct PointLight : BaseProperties {
        SERIALIZED(float, Range);
    };

    struct SpotLight : BaseProperties {
        SERIALIZED(float, Range);
        SERIALIZED(float, InnerSpotAngle);
        SERIALIZED(float, SpotAngle);
    };

    struct LightSetup {
        SERIALIZED(UnitStoreLightSetup::DirectionalLight, DirectionalLight);
        SERIALIZED(UnitStoreLightSetup::PointLight, PointLight);
        SERIALIZED(UnitStoreLightSetup::SpotLight, SpotLight);
    };

    SERIALIZED(UnitStoreLightSetup::LightSetup, LightingSetup);
};

}  // namespace Taviolo
