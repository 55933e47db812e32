#pragma once

#include <vector>

#include "engine/core/vector.h"
#include "engine/render/renderer.h"
#include "engine/scene/component.h"
#include "framework/features/feature_scene.h"

namespace Taviolo {

/// The squad screen's 3D stage: one place a unit slot, where the slot's model stands. A mode with a stage
/// of its own derives it.
class SquadSelectScene : public AFeatureScene {
public:
    static constexpr float FADED_SLOT_INDICATOR_ALPHA = 0.25f;

    /// The places of one slot.
    struct WorldSlotMarker {
        /// The model stands below it, and the slot's widget is laid out under its screen point.
        SERIALIZED(Ref<Transform>, UnitMarkerParent);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, EmptySlotIndicator);
        SERIALIZED_OPTIONAL(Ref<SceneObject>, SlotEnabledRoot);
        /// Faded for a slot that the mode does not open.
        SERIALIZED_OPTIONAL(Ref<Renderer>, EmptySlotRenderer);
    };

    const std::vector<WorldSlotMarker>& WorldSlotMarkers() const { return _worldSlotMarkers; }
    const Ref<SceneObject>& WorldSlotMarkerRoot() const { return _worldSlotMarkerRoot; }

protected:
    /// A derived stage puts its own places in.
    void SetWorldSlotMarkers(std::vector<WorldSlotMarker> markers) { _worldSlotMarkers = std::move(markers); }

private:
    SERIALIZED(std::vector<WorldSlotMarker>, _worldSlotMarkers);
    SERIALIZED(Ref<SceneObject>, _worldSlotMarkerRoot);
};

/// Places a unit's model in its slot as its template wants it, where the model's own size needs it.
class SquadSelectModelTransformOffset final : public Component {
public:
    /// Takes the model's own local transform as the offset: an aid while a template is made.
    void CopyTransformProperties();

    SERIALIZED(Vector3, Position);
    /// Euler angles in degrees.
    SERIALIZED(Vector3, Rotation);
    SERIALIZED(Vector3, Scale, Vector3(1, 1, 1));
};

}  // namespace Taviolo
