#pragma once

#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/timeline/timeline_director.h"
#include "events/expedition/floor_select/expedition_floor_select_actions.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/features/feature_scene.h"
#include "framework/logging/log.h"
#include "proto/serverproto.h"

namespace Tessark {
class LocalizationManager;
}

namespace Tessark::Audio {
class AudioClipGroup;
}

namespace Tessark::UI {
class WidgetDependencyContainer;
}

namespace Taviolo {

class ExpeditionFloorUnlockAnimator;
class ExpeditionFloorWidget;
class ExpeditionScrollController;
class FloorSelectEntrance;

/// The 3D side of the expedition's floor select: the floors of the chosen difficulty in a row along X, one
/// entrance each with its widget on screen, a camera rig that the finger drags along them, and the unlock of
/// a new floor. The difficulty-select scene uses it too, without entrances, with a single difficulty widget
/// and the door that opens once the difficulty has been chosen.
class ExpeditionFloorSelectScene final
    : public AFeatureScene,
      public Loggable<LogCategory::Ui>,
      public Handles<DExpeditionFloorSelectSetUnlockedAction, DExpeditionFloorSelectPrepareForUnlockAction,
                     DExpeditionScrollToFloorAction> {
public:
    struct CameraData {
        /// Where the rig stands when there are no entrances.
        SERIALIZED(Vector3, DifficultySelectPos);
    };

    void Shutdown() override;

    void SetData(bool selectDifficulty, int numberOfFloors, int initialFloor, int highestUnlockedFloor,
                 const Ref<WidgetDependencyContainer>& dependencies,
                 const Message<Serverproto::ExpeditionDefinition>& definition,
                 const Message<Serverproto::ExpeditionStatus>& status);
    void LookAt(int floor);
    void PlayIntro(Action callback);
    void PlayFirstTimeIntro();
    void PlayEnterFloor(int floor, Action callback);
    void PlayFloorUnlocked(int fromFloor, int newFloor, Action callback);
    void TickUpdate();

    const Ref<Audio::AudioClipGroup>& Ambience() const { return _ambience; }
    const Ref<Audio::AudioClipGroup>& DoorOpenSound() const { return _doorOpenSound; }
    const Ref<Audio::AudioClipGroup>& FloorUnlockSound() const { return _floorUnlockSound; }

    const std::vector<Ref<FloorSelectEntrance>>& Entrances() const { return _entrances; }
    const std::vector<Ref<ExpeditionFloorWidget>>& EntranceWidgets() const { return _entranceWidgets; }
    const Ref<ExpeditionScrollController>& ScrollController() const { return _scrollController; }

private:
    void HandleDispatchAction(DExpeditionFloorSelectSetUnlockedAction action) override;
    void HandleDispatchAction(DExpeditionFloorSelectPrepareForUnlockAction action) override;
    void HandleDispatchAction(DExpeditionScrollToFloorAction action) override;
    void OnUpdate() override;

    void BuildEntrances(int numberOfFloors, int seed, int highestUnlockedFloor,
                        const Message<Serverproto::ExpeditionDefinition>& definition,
                        const Message<Serverproto::ExpeditionStatus>& status);
    bool HoldsEntrance(int floor) const;

    SERIALIZED(Ref<ExpeditionScrollController>, _scrollController);
    SERIALIZED(CameraData, _cameraData);
    SERIALIZED_OPTIONAL(Ref<Animator>, _enterAnimator);
    SERIALIZED(std::string, _firstTimeIntroTrigger);
    SERIALIZED_OPTIONAL(Ref<ExpeditionFloorWidget>, _difficultySelectWidget);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _entranceWidgetContainer);
    SERIALIZED_OPTIONAL(Ref<SceneObject>, _entranceObjectContainer);
    SERIALIZED_OPTIONAL(Ref<ExpeditionFloorWidget>, _entranceWidget);
    SERIALIZED_OPTIONAL(Ref<FloorSelectEntrance>, _entranceTemplate);
    SERIALIZED_OPTIONAL(Ref<ExpeditionFloorUnlockAnimator>, _unlockAnimator);
    SERIALIZED_OPTIONAL(Ref<TimelineDirector>, _unlockDirector);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _ambience);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _doorOpenSound);
    SERIALIZED_OPTIONAL(Ref<Audio::AudioClipGroup>, _floorUnlockSound);

    Ref<LocalizationManager> _lm;
    Ref<DispatchSystem> _dispatch;
    std::vector<Ref<ExpeditionFloorWidget>> _entranceWidgets;
    std::vector<Ref<FloorSelectEntrance>> _entrances;
    std::vector<Vector3> _entrancePositions;
    /// The entrances' places along the scroll, kept from frame to frame so that a frame allocates nothing.
    std::vector<float> _entranceXs;
    int _lastFloorIndex = -1;
    bool _isUnlocked = false;
    int _numFloors = 0;
    bool _difficultyWidgetInitialized = false;

    /// The door routine: the frames it has waited, and what it calls when the timeline has played.
    enum class DoorState { Idle, Started, Waiting };
    DoorState _doorState = DoorState::Idle;
    Action _doorCallback;
};

}  // namespace Taviolo
