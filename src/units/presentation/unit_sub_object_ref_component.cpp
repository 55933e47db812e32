/*
 * Turns points authored in the model's space into world points for shots, reticles and cameras,
 * and measures how far a touch lands from the unit. The points go through the component's
 * transform, so they follow the model as it moves or turns.
 */
#include "units/presentation/unit_sub_object_ref_component.h"

namespace Taviolo {

REGISTER_TYPE(UnitSubObjectRefComponent);

Ref<SceneObject> UnitSubObjectRefComponent::HealthBarReference() const {
    return _healthBar.Reference ? _healthBar.Reference : DefaultReference();
}

Vector3 UnitSubObjectRefComponent::CinematicPosition() const {
    return GetTransform()->TransformPoint(_cinematicOffset);
}

Vector3 UnitSubObjectRefComponent::GetHitPositionNoRaycast() const {
    return GetTransform()->TransformPoint(_hitPosition);
}

Vector3 UnitSubObjectRefComponent::GetReticlePosition() const {
    return GetTransform()->TransformPoint(_hitPosition + _centerReticleOffset);
}

Vector3 UnitSubObjectRefComponent::GetAbilityCameraPos() const {
    return GetTransform()->TransformPoint(_abilityCamOffset != Vector3{} ? _abilityCamOffset : _hitPosition);
}

// The source is brought into the model's space, where the volume is defined. A source inside the
// volume is returned unchanged; a ray that misses falls back to the hit position.
Vector3 UnitSubObjectRefComponent::GetHitPosition(Vector3 sourcePosition) const {
    const Vector3 source = GetTransform()->InverseTransformPoint(sourcePosition);
    if (_hitVolume.Contains(source)) {
        return sourcePosition;
    }
    const Ray shot{source, (_hitPosition - source).Normalized()};
    const std::optional<float> distance = _hitVolume.Raycast(shot);
    return GetTransform()->TransformPoint(distance ? shot.GetPoint(*distance) : _hitPosition);
}

float UnitSubObjectRefComponent::GetHitDistance(const Camera& camera, Vector2 screenPoint,
                                                bool isLongPress) const {
    // With the default fields, a long press measures from a height of 1.3 + 0.8 = 2.1 in the
    // model's space, a tap from 1.3.
    const Vector3 point =
        GetTransform()->TransformPoint(isLongPress ? _hitPosition + _longPressOffset : _hitPosition);
    if (_touchArea.Type != TouchArea::Types::Legacy) {
        return _touchArea.ScreenSpaceDistanceFromScreenPoint(screenPoint, point, camera);
    }
    return Distance(screenPoint, camera.WorldToScreenPoint(point).XY());
}

}  // namespace Taviolo
