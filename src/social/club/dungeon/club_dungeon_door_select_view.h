#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/kit/sequences/view_sequencer.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "framework/controls/label.h"
#include "framework/views/view.h"

namespace Engine {
class TweenSequence;
}

namespace Tessark {
class SingleAssetRegistry;
}

namespace Taviolo {

class ClubDungeonDoorSelectView;
class ClubDungeonMapWidget;

/// A door animation of the door choice. Besides the view, it takes the picked door, where that door stood,
/// the screen's centre and the two buttons that the animation may reveal.
class ClubDungeonDoorSelectViewSequencer final : public ViewSequencer {
public:
    /// A runtime binding's place in the template's list.
    enum class RuntimeBindingType : int32_t {
        Door = 0,
        DoorOriginalPos = 1,
        CenterPos = 2,
        ContinueButton = 3,
        FullscreenInput = 4,
    };

    void Initialize(const ActionCallback& actionPreInitializeCallback = nullptr) override;

protected:
    void ApplyOverrides(const Ref<AView>& view) override;

private:
    SERIALIZED(std::vector<RuntimeBinding>, _runtimeBindings);
};

/// The door choice after a won dungeon battle: the map's doors, the tried ones marked, the title, and the
/// animations of trying a door and of its answer.
class ClubDungeonDoorSelectView final : public AStandardView {
public:
    VIEW_FIELDS(AStandardView) {
        SERIALIZED(Ref<Transform>, CenterPos);
        SERIALIZED(Ref<Button>, ContinueButton);
        SERIALIZED(Ref<Button>, FullScreenInput);
        SERIALIZED_OPTIONAL(Ref<Camera>, WorldCamera);
        SERIALIZED(Ref<SceneObject>, MapParent);
        SERIALIZED_OPTIONAL(Ref<Label>, Title);
        /// Says in words what the door's animation shows: whether the door led on.
        SERIALIZED_OPTIONAL(Ref<Label>, ResultLabel);
        SERIALIZED_OPTIONAL(Ref<ClubDungeonDoorSelectViewSequencer>, TrySequencer);
        SERIALIZED_OPTIONAL(Ref<ClubDungeonDoorSelectViewSequencer>, SuccessSequencer);
        SERIALIZED_OPTIONAL(Ref<ClubDungeonDoorSelectViewSequencer>, FailSequencer);
    };

    /// Loads the map's template and shows its doors; `finished` runs in any case.
    void Initialize(const std::vector<uint64_t>& failedDoors, const std::string& mapTemplate,
                    Action finished);
    /// Keeps the picked door, fades the title and dissolves the other doors.
    void SetSelectedDoor(const Ref<SceneObject>& door, int32_t doorIndex);
    void HideTitle();
    /// Tells whether the picked door led on to the next floor, or the floor is to be won again.
    void ShowResult(bool correctDoor);
    void ApplySequencerOverrides(ClubDungeonDoorSelectViewSequencer::RuntimeBindingType type,
                                 Tessark::Sequencer::Binding& binding);

    Ref<ClubDungeonDoorSelectViewSequencer> TrySequencer() const;
    Ref<ClubDungeonDoorSelectViewSequencer> SuccessSequencer() const;
    Ref<ClubDungeonDoorSelectViewSequencer> FailSequencer() const;
    const Ref<ClubDungeonMapWidget>& MapWidget() const { return _mapWidget; }

private:
    void ViewAssetLoaded() override;
    void ViewShuttingDown() override;
    void MapLoaded(const Ref<SceneObject>& map, const std::vector<uint64_t>& failedDoors,
                   const std::string& mapTemplate);
    void BuildTitleTween();

    Ref<SingleAssetRegistry> _mapRegistry;
    Ref<ClubDungeonMapWidget> _mapWidget;
    Ref<SceneObject> _selectedDoor;
    Ref<TweenSequence> _hideTitleSequence;
};

}  // namespace Taviolo
