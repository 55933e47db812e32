/*
 * Builds the row of floor entrances, moves the camera rig along them and reports which floor is in
 * view. SetData has to come first, since it supplies the dispatch system and the scroll range that
 * later calls work with. Entrances, their widgets and their positions are parallel lists indexed
 * by floor, which BuildEntrances fills together. TickUpdate turns the scroll position back into a
 * floor index and dispatches it on a change, while lock and scroll actions come in through the
 * dispatch system and act on the same lists.
 */
#include "events/expedition/floor_select/expedition_floor_select_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/lists.h"
#include "events/expedition/floor_select/expedition_floor_select_rules.h"
#include "events/expedition/floor_select/expedition_floor_unlock_animator.h"
#include "events/expedition/floor_select/expedition_floor_widget.h"
#include "events/expedition/floor_select/expedition_scroll_controller.h"
#include "events/expedition/floor_select/floor_select_entrance.h"
#include "events/expedition/model/expedition_extensions.h"
#include "framework/dispatch/dispatch_system.h"
#include "framework/time/chronos.h"
#include "framework/views/widget_dependency_container.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionFloorSelectScene);

void ExpeditionFloorSelectScene::SetData(bool selectDifficulty, int numberOfFloors, int initialFloor,
                                         int highestUnlockedFloor,
                                         const Ref<WidgetDependencyContainer>& dependencies,
                                         const Message<Serverproto::ExpeditionDefinition>& definition,
                                         const Message<Serverproto::ExpeditionStatus>& status) {
    // Starts true for a row of floors and false for difficulty selection. BuildEntrances then
    // turns it false at the first floor whose unlock time is still ahead.
    _isUnlocked = !selectDifficulty;
    _lm = dependencies->LocManager();
    _dispatch = dependencies->DispatchSystem();
    _dispatch->Register(this);
    _numFloors = numberOfFloors;

    // With no entrances, the minimum, maximum and initial positions all stay at the
    // difficulty-select position, so the scroll range has no length.
    Vector3 min = _cameraData.DifficultySelectPos;
    Vector3 max = min;
    Vector3 initial = min;
    if (numberOfFloors > 0 && !selectDifficulty) {
        BuildEntrances(numberOfFloors, 0, highestUnlockedFloor, definition, status);
    }
    if (!_entrancePositions.empty()) {
        min = _entrancePositions.front();
        max = _entrancePositions.back();
        // An index outside the row falls back to the first floor. The parameter itself is
        // overwritten, so the index dispatched below matches the position the camera starts from.
        if (!IsValidIndex(_entrancePositions, initialFloor)) {
            initialFloor = 0;
        }
        initial = _entrancePositions[initialFloor];
    }
    _scrollController->Configure(min, max, initial, _dispatch);

    // Still true here when no floor is waiting for its time. Otherwise _lastFloorIndex is left
    // alone, and while it holds its starting -1, the first floor that TickUpdate finds counts as a
    // change.
    if (_isUnlocked) {
        _lastFloorIndex = initialFloor;
        _dispatch->Dispatch(DFloorIndexChangedAction{initialFloor});
    } else {
        // Reported again by the first tick.
        _dispatch->Dispatch(DFloorIndexChangedAction{-1});
    }
    if (selectDifficulty && _difficultySelectWidget) {
        const float progress = status ? ExpeditionExtensions::ExpeditionProgress(*status) : 0.0f;
        _difficultySelectWidget->Initialize(_lm, _dispatch, _isUnlocked, numberOfFloors, progress,
                                            std::nullopt);
        _difficultyWidgetInitialized = true;
    }
}

// Expects _lm, _dispatch and _isUnlocked to be set already, because each widget is initialized
// from them. If a template is missing it leaves the position list empty, which SetData and
// TickUpdate treat as a scene without entrances.
void ExpeditionFloorSelectScene::BuildEntrances(int numberOfFloors, int seed, int highestUnlockedFloor,
                                                const Message<Serverproto::ExpeditionDefinition>& definition,
                                                const Message<Serverproto::ExpeditionStatus>& status) {
    if (!_entranceTemplate || !_entranceWidget) {
        LogError("the floor select scene has no entrance to build its floors from");
        return;
    }
    // Without containers, the entrances go under this scene's own transform and the widgets beside
    // their template.
    const Ref<Transform> objects =
        _entranceObjectContainer ? _entranceObjectContainer->GetTransform() : GetTransform();
    const Ref<Transform> widgets = _entranceWidgetContainer ? _entranceWidgetContainer->GetTransform()
                                                            : _entranceWidget->GetTransform()->Parent();
    std::vector<Vector3> positions;
    // Read once, so that all floors are judged against the same instant.
    const DateTime now = Chronos::SyncedRealTimeUtc();
    for (int floor = 0; floor < numberOfFloors; ++floor) {
        // Inclusive: with a highest unlocked floor of 2, floors 0, 1 and 2 are reached and floor 3
        // is not.
        const bool reached = floor <= highestUnlockedFloor;
        const Ref<FloorSelectEntrance> entrance = Clone(_entranceTemplate, objects);
        entrance->GetSceneObject()->SetActive(true);
        entrance->Initialize(floor, seed, reached);
        _entrances.push_back(entrance);
        // Read only after Initialize, so any move the entrance makes there is included in the
        // stored position.
        positions.push_back(entrance->GetTransform()->Position());

        const Ref<ExpeditionFloorWidget> widget = Clone(_entranceWidget, widgets);
        widget->GetSceneObject()->SetActive(true);
        widget->SetEntrance(entrance, floor);

        const float progress =
            status && floor < status->floor_progress_size() ? status->floor_progress(floor) : 0.0f;
        // A season without a time for this floor opens it with the others.
        const std::optional<DateTime> unlockTime =
            definition && floor < definition->floor_unlock_times_size()
                ? std::optional(Chronos::FromServerTimestampS(definition->floor_unlock_times(floor)))
                : std::nullopt;
        const bool open = !unlockTime || now >= *unlockTime;
        // One closed floor closes all that follow. If floor 1 still waits and the time of floor 2
        // has passed, floor 2 is shown as locked too, though it is given no unlock time to
        // display.
        _isUnlocked = _isUnlocked && open;
        widget->Initialize(_lm, _dispatch, reached && _isUnlocked, numberOfFloors, progress,
                           open ? std::nullopt : unlockTime);
        _entranceWidgets.push_back(widget);
    }
    _entrancePositions = std::move(positions);
}

bool ExpeditionFloorSelectScene::HoldsEntrance(int floor) const {
    return IsValidIndex(_entrances, floor);
}

void ExpeditionFloorSelectScene::LookAt(int floor) {
    if (IsValidIndex(_entrancePositions, floor)) {
        _scrollController->SetCameraPosition(_entrancePositions[floor]);
    }
}

void ExpeditionFloorSelectScene::PlayIntro(Action callback) {
    _scrollController->PlayZoomIn(callback);
}

void ExpeditionFloorSelectScene::PlayFirstTimeIntro() {
    if (_enterAnimator) {
        _enterAnimator->SetTrigger(_firstTimeIntroTrigger);
    }
    _scrollController->PlayFirstTimeIntro();
}

// A scene with an unlock timeline plays the door and leaves the callback to OnUpdate. Without one,
// the camera moves to the chosen floor, or to the difficulty-select position if there are no
// entrances, and the scroll controller receives the callback.
void ExpeditionFloorSelectScene::PlayEnterFloor(int floor, Action callback) {
    if (_unlockDirector) {
        _doorCallback = callback;
        _unlockDirector->SetTimeS(0.0f);
        _unlockDirector->Play();
        _doorState = DoorState::Started;
        return;
    }
    if (_entrancePositions.empty()) {
        _scrollController->PlayFloorSelected(_cameraData.DifficultySelectPos, callback);
        return;
    }
    if (IsValidIndex(_entrancePositions, floor)) {
        _scrollController->PlayFloorSelected(_entrancePositions[floor], callback);
    }
}

// Steps the door from Started through Waiting to Idle, at most one state per update. The callback
// therefore runs on the second update after PlayEnterFloor at the earliest, even for a timeline of
// zero length.
void ExpeditionFloorSelectScene::OnUpdate() {
    switch (_doorState) {
        case DoorState::Idle:
            return;
        case DoorState::Started:
            // The timeline shows its first frame before its time is looked at.
            _doorState = DoorState::Waiting;
            return;
        case DoorState::Waiting:
            if (_unlockDirector && _unlockDirector->TimeS() < _unlockDirector->Duration()) {
                return;
            }
            // The state and the stored callback are both cleared before the call, so a callback
            // that starts the door again doesn't have its new state overwritten.
            _doorState = DoorState::Idle;
            if (const Action callback = std::exchange(_doorCallback, nullptr)) {
                callback();
            }
            return;
    }
}

void ExpeditionFloorSelectScene::PlayFloorUnlocked(int fromFloor, int newFloor, Action callback) {
    if (!HoldsEntrance(fromFloor) || !HoldsEntrance(newFloor) || !_unlockAnimator) {
        return;
    }
    // Runs when the animator reports arrival. The unlock goes out as an action, which this scene's
    // own handler applies to the entrance, and the caller's callback follows it.
    const auto arrived = [this, newFloor, callback] {
        _dispatch->Dispatch(DExpeditionFloorSelectSetUnlockedAction{newFloor, true});
        if (callback) {
            callback();
        }
    };
    _unlockAnimator->Play(_entrances[fromFloor], _entrances[newFloor], {this, arrived});
}

void ExpeditionFloorSelectScene::TickUpdate() {
    if (_entrancePositions.empty()) {
        return;
    }
    // Clamped at both ends: a negative floor count gives 0, and a count above the number of
    // entrances built can't read past the list.
    const auto count =
        static_cast<size_t>(std::clamp(_numFloors, 0, static_cast<int>(_entrancePositions.size())));
    _entranceXs.clear();
    for (size_t floor = 0; floor < count; ++floor) {
        _entranceXs.push_back(_entrancePositions[floor].x);
    }
    const int nearest =
        ExpeditionFloorSelectRules::FloorInView(_entranceXs, _scrollController->ScrollPosition().x);
    // A negative result means no floor was found and leaves the last report standing. The
    // comparison keeps a resting camera from dispatching the same floor on every tick.
    if (nearest >= 0 && nearest != _lastFloorIndex) {
        _lastFloorIndex = nearest;
        _dispatch->Dispatch(DFloorIndexChangedAction{nearest});
    }
}

void ExpeditionFloorSelectScene::HandleDispatchAction(DExpeditionFloorSelectSetUnlockedAction action) {
    if (HoldsEntrance(action.Floor)) {
        _entrances[action.Floor]->SetUnlocked(action.Unlocked);
    }
}

void ExpeditionFloorSelectScene::HandleDispatchAction(DExpeditionFloorSelectPrepareForUnlockAction action) {
    if (HoldsEntrance(action.Floor)) {
        _entrances[action.Floor]->SetUnlocked(false);
    }
}

void ExpeditionFloorSelectScene::HandleDispatchAction(DExpeditionScrollToFloorAction action) {
    if (HoldsEntrance(action.Floor)) {
        // Takes the entrance's current position, not the one stored when the row was built.
        _scrollController->ScrollTo(_entrances[action.Floor]->GetTransform()->Position());
    }
}

void ExpeditionFloorSelectScene::Shutdown() {
    AFeatureScene::Shutdown();
    for (const Ref<ExpeditionFloorWidget>& widget : _entranceWidgets) {
        if (widget) {
            widget->Shutdown();
        }
    }
    // The difficulty widget is shut down only if SetData initialized it.
    if (_difficultyWidgetInitialized && _difficultySelectWidget) {
        _difficultySelectWidget->Shutdown();
    }
    // Null if SetData never ran, in which case there is no registration to undo.
    if (_dispatch) {
        _dispatch->Unregister(this);
    }
}

}  // namespace Taviolo
