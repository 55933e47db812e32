#pragma once

#include <string>

#include "units/presentation/unit_visual_sequencer.h"

namespace Engine {
class Camera;
class PointerEvent;
}  // namespace Engine

namespace Tessark {
class SingleAssetRegistry;
namespace UI {
class DragHandler;
}
}  // namespace Tessark

namespace Taviolo {

class PressEventHandler;
class UnitVisualSequencerFactory;

/// How a unit's model is placed on the showroom's stand.
class UnitDetailsModelTransformOffset final : public Component {
public:
    SERIALIZED(Vector3, Position);
    SERIALIZED(Vector3, Rotation);
    SERIALIZED(Vector3, Scale, Vector3::One());
};

/// The showroom of the unit screens: it stands a model on a platform, plays its idles and celebrations, and
/// lets the player turn it. Each view instantiates its own.
class UnitDetailsWorldSpaceComponent final : public Object {
public:
    struct SerializedFields {
        /// The stand.
        SERIALIZED(Ref<Transform>, UnitObjectWorldParent);
        SERIALIZED_OPTIONAL(Ref<Camera>, WorldSpaceCamera);
        SERIALIZED_OPTIONAL(Ref<Camera>, CineCamera);
        SERIALIZED(Ref<SceneObject>, LoadingSpinner);
        SERIALIZED_OPTIONAL(Ref<Tessark::UI::DragHandler>, DragHandler);
        SERIALIZED_OPTIONAL(Ref<PressEventHandler>, PressHandler);
        /// Turns with the model.
        SERIALIZED_OPTIONAL(Ref<Transform>, PlatformTransform);
        /// Pixels of drag for each degree.
        SERIALIZED(float, PlatformRotationLag, 3.0f);
        // Seconds, for an owner that handles dragging itself.
        SERIALIZED(float, RotationResetDuration, 3.0f);
        SERIALIZED(float, WaitBeforeReset, 0.25f);
    };

    /// `head` is the root for a model without one.
    using ModelLoaded = Callback<void(const Ref<Transform>& head, const Ref<Transform>& root)>;

    void Initialize(const SerializedFields& serializedFields, bool isOverrideModelDrag = false);
    void LoadVisualSequencers(const Ref<Container>& diContainer, Action finished);
    /// Does nothing, and does not call back, for the template that was asked for last, unless its load
    /// failed: that one is asked for anew.
    void LoadModel(const std::string& templateName, UnitVisualSequencerType initialAnim,
                   ModelLoaded callback);
    /// Whether that template is the one shown, or on its way.
    bool ShowsOrAwaits(std::string_view templateName) const { return templateName == _loadedTemplateName; }
    void TickUpdate();
    void Shutdown();

    void PlayStoreIdle();
    void PlayCelebration();
    void PlaySkinAnimation();
    bool IsCelebPlaying() const;
    /// Also while the model is moving into it.
    bool IsStoreIdlePlaying() const;
    void ResetUnitRotation();
    void ResetCineCamera();

private:
    using Visual = Ref<UnitVisualSequencer>;

    void PlaceModel(const Ref<SceneObject>& model, const ModelLoaded& callback);
    void StartSequencers(UnitVisualSequencerType initialAnim);
    void ShutdownSequencers();
    void SwitchTo(const Visual& next, std::initializer_list<Visual> toStop);
    void OnDrag(PointerEvent& event);

    Inject<SingleAssetRegistry> _unitModelAssetRegistry{this};
    Inject<UnitVisualSequencerFactory> _unitVisualSequencerFactory{this};
    SerializedFields _serializedFields;
    std::string _loadedTemplateName;
    /// Null while it loads.
    Ref<Transform> _modelTransform;
    Visual _idleSequencer;
    Visual _idleSequencerImmediate;
    Visual _upgradeCelebrationSequencer;
    Visual _skinEquippedSequencer;
};

}  // namespace Taviolo
