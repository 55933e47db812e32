#pragma once

#include "app/kit/components/touch_area.h"
#include "framework/sequencer/battle_stage.h"
#include "framework/sequencer/reference_components.h"

namespace Taviolo {

/// The points of a unit's model that bars, shots, taps and cameras aim at. They are authored in the model's
/// space and given in the world's.
class UnitSubObjectRefComponent final : public Tessark::Sequencer::SubObjectRefComponent,
                                        public Tessark::Sequencer::IUnitAimPoints {
public:
    Ref<SceneObject> HealthBarReference() const;
    /// May be null.
    Ref<SceneObject> HealthBarHorizontalReference() const { return _healthBar.HorizontalReference; }
    Vector3 HealthBarOffset() const { return _healthBar.Offset; }
    Vector3 HealthBarLocalOffset() const { return _healthBar.LocalOffset; }
    Bounds LocalHitVolume() const { return _hitVolume; }
    float ReticleScale() const { return _reticleScale; }
    Vector3 CenterReticleOffset() const { return _centerReticleOffset; }

    Vector3 CinematicPosition() const;
    Vector3 GetHitPositionNoRaycast() const;
    Vector3 GetReticlePosition() const;
    Vector3 GetAbilityCameraPos() const override;
    Vector3 GetHitPosition(Vector3 sourcePosition) const override;
    /// In pixels.
    float GetHitDistance(const Camera& camera, Vector2 screenPoint, bool isLongPress) const;

private:
    struct DUiReference {
        SERIALIZED_OPTIONAL(Ref<SceneObject>, Reference);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, HorizontalReference);
        /// In the world's space.
        SERIALIZED(Vector3, Offset);
        SERIALIZED(Vector3, LocalOffset);
    };

    SERIALIZED(DUiReference, _healthBar);
    SERIALIZED(Vector3, _hitPosition, 0.0f, 1.3f, 0.0f);
    SERIALIZED(Bounds, _hitVolume, Vector3{0.0f, 1.0f, 0.0f}, Vector3{0.5f, 2.0f, 0.5f});
    SERIALIZED(Vector3, _cinematicOffset);
    /// Zero stands for the hit position.
    SERIALIZED(Vector3, _abilityCamOffset);
    SERIALIZED(Vector3, _longPressOffset, 0.0f, 0.8f, 0.0f);
    SERIALIZED(float, _reticleScale, 1.0f);
    SERIALIZED(Vector3, _centerReticleOffset);
    SERIALIZED(TouchArea, _touchArea);
};

}  // namespace Taviolo
