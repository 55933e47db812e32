/*
 * Moves the rig either by finger or by tween sequences, which turn _canDrag off so that the two do
 * not pull against each other. A drag starts from a touch that begins off the UI or from a
 * DBeginDrag message, and OnUpdate then turns each frame's finger movement into a clamped step
 * through MoveBy. Configure comes first: it sets the bounds that dragging and the first-time intro
 * use. The sequences are made by NewSequence, which remembers the latest one for StopSequence to
 * end.
 */
#include "events/expedition/floor_select/expedition_scroll_controller.h"

#include <algorithm>

#include "engine/tween/tweens.h"
#include "engine/ui/event_system.h"
#include "engine/ui/input.h"
#include "framework/dispatch/dispatch_system.h"

namespace Taviolo {

REGISTER_TYPE(ExpeditionScrollController);

// Without a ScrollTarget the component moves the object it sits on.
Ref<Transform> ExpeditionScrollController::Rig() const {
    return _data.ScrollTarget ? _data.ScrollTarget->GetTransform() : GetTransform();
}

Vector3 ExpeditionScrollController::ScrollPosition() const {
    return Rig()->Position();
}

void ExpeditionScrollController::Configure(Vector3 min, Vector3 max, Vector3 initial,
                                           const Ref<DispatchSystem>& dispatch) {
    _minPosition = min;
    _maxPosition = max;
    Rig()->SetPosition(initial);
    _dispatch = dispatch;
    _dispatch->Register<DraggableButton::DBeginDrag>(this);
}

void ExpeditionScrollController::OnDestroy() {
    if (_dispatch) {
        _dispatch->Unregister<DraggableButton::DBeginDrag>(this);
    }
}

// OnUpdate refuses touches that begin over the UI, so a drag that begins on a button has to come
// in through this message. The touch count is checked because touch 0 is read for the starting
// point.
void ExpeditionScrollController::HandleDispatchAction(DraggableButton::DBeginDrag) {
    if (!_canDrag || Input::TouchCount() == 0) {
        return;
    }
    _dragging = true;
    const Vector2 touch = Input::GetTouch(0).Position;
    _mousePosition = Vector3(touch.x, touch.y, 0.0f);
}

void ExpeditionScrollController::OnUpdate() {
    if (!_canDrag) {
        return;
    }
    const int touches = Input::TouchCount();
    if (touches > 0) {
        const Touch first = Input::GetTouch(0);
        const Ref<EventSystem> eventSystem = EventSystem::Current();
        if (first.Phase == TouchPhase::Began && eventSystem &&
            !eventSystem->IsPointerOverUi(first.FingerId)) {
            _dragging = true;
            _mousePosition = Vector3(first.Position.x, first.Position.y, 0.0f);
        }
    }
    if (touches == 0 || Input::GetTouch(0).IsOver()) {
        _dragging = false;
        return;
    }
    if (!_dragging) {
        return;
    }
    const Vector2 touch = Input::GetTouch(0).Position;
    // A switched-off axis yields zero, and screen y drives world Z. With only X on, a finger going
    // from (100, 200) to (130, 180) gives 30 and 0.
    const float deltaX = _data.X ? touch.x - _mousePosition.x : 0.0f;
    const float deltaZ = _data.Z ? touch.y - _mousePosition.y : 0.0f;
    // Moved along every frame, so that the next delta holds only new movement; otherwise the same
    // distance would be added again and again.
    _mousePosition = Vector3(touch.x, touch.y, 0.0f);
    MoveBy(deltaX, deltaZ);
}

void ExpeditionScrollController::MoveBy(float deltaX, float deltaZ) {
    const Ref<Transform> rig = Rig();
    Vector3 position = rig->Position();
    // The bounds are sorted per axis because the last floor may lie at a smaller coordinate than
    // the first, and std::clamp needs low before high. At x 10 with sensitivity 1, a delta of 25
    // between bounds 30 and 0 stops at 30. Y is left alone.
    position.x =
        std::clamp(position.x + _data.ScrollSensitivity * deltaX, std::min(_minPosition.x, _maxPosition.x),
                   std::max(_minPosition.x, _maxPosition.x));
    position.z =
        std::clamp(position.z + _data.ScrollSensitivity * deltaZ, std::min(_minPosition.z, _maxPosition.z),
                   std::max(_minPosition.z, _maxPosition.z));
    rig->SetPosition(position);
}

Ref<TweenSequence> ExpeditionScrollController::NewSequence() {
    _introSequence = Tweens::Sequence(this);
    return _introSequence;
}

void ExpeditionScrollController::StopSequence() {
    if (_introSequence) {
        _introSequence->Kill(false);
        _introSequence = nullptr;
    }
}

void ExpeditionScrollController::PlayFirstTimeIntro() {
    _canDrag = false;
    const Ref<Transform> rig = Rig();
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Insert(0.0f,
                     Tweens::Move(rig, _maxPosition, _zoomInDuration)->From(_maxPosition + _zoomInOffset));
    // With the default durations the zoom takes the first second, the hold the next, and the
    // flight back runs from 2 to 4 seconds; only then may the finger drag.
    sequence->Insert(_hold + _zoomInDuration, Tweens::Move(rig, _minPosition, _backToStartDuration));
    sequence->AppendCallback({this, [this] { _canDrag = true; }});
}

void ExpeditionScrollController::PlayZoomIn(Action callback) {
    _canDrag = false;
    const Ref<Transform> rig = Rig();
    // Read before the tween is made, since From starts the rig away from this spot and the zoom
    // has to end on it.
    const Vector3 position = rig->Position();
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Insert(0.0f, Tweens::Move(rig, position, _zoomInDuration)->From(position + _zoomInOffset));
    sequence->AppendCallback({this, [this, callback] {
                                  _canDrag = true;
                                  if (callback) {
                                      callback();
                                  }
                              }});
}

void ExpeditionScrollController::PlayFloorSelected(Vector3 target, Action callback) {
    StopSequence();
    _canDrag = false;
    _dragging = false;
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Insert(0.0f,
                     Tweens::Move(Rig(), target + _floorSelectedZoomInOffset, _floorSelectedZoomInDuration));
    // The callback runs on its own delay, not at the end of the move: by default at 0.4 seconds of
    // 0.6. Dragging stays off afterwards, as the floor is being entered.
    sequence->InsertCallback(_floorSelectedWipeDelay, {this, [callback] {
                                                           if (callback) {
                                                               callback();
                                                           }
                                                       }});
}

void ExpeditionScrollController::ScrollTo(Vector3 position) {
    _canDrag = false;
    StopSequence();
    const Ref<TweenSequence> sequence = NewSequence();
    sequence->Insert(0.0f, Tweens::Move(Rig(), position, _floorSelectedZoomInDuration));
    sequence->InsertCallback(_floorSelectedZoomInDuration, {this, [this] { _canDrag = true; }});
}

void ExpeditionScrollController::SetCameraPosition(Vector3 position) {
    Rig()->SetPosition(position);
}

}  // namespace Taviolo
