#pragma once

#include "app/kit/widgets/draggable_button.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween_sequence.h"
#include "framework/dispatch/dispatch_handler.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Moves the camera rig of the floor select along the row of floors as the finger drags, between the first
/// and the last floor, and plays the rig's camera moves: the zoom-in, the first-time flyover, the move into
/// a chosen floor and the scroll to an open one.
class ExpeditionScrollController final : public Component, public Handles<DraggableButton::DBeginDrag> {
public:
    struct Data {
        /// Horizontal finger movement moves the rig along X; vertical movement along Z.
        SERIALIZED(bool, X, true);
        SERIALIZED(bool, Z);
        SERIALIZED(Ref<SceneObject>, ScrollTarget);
        /// World units per screen pixel.
        SERIALIZED(float, ScrollSensitivity, 1.0f);
    };

    Vector3 ScrollPosition() const;
    void Configure(Vector3 min, Vector3 max, Vector3 initial, const Ref<DispatchSystem>& dispatch);
    void PlayFirstTimeIntro();
    void PlayZoomIn(Action callback);
    void PlayFloorSelected(Vector3 target, Action callback);
    void ScrollTo(Vector3 position);
    void SetCameraPosition(Vector3 position);

    bool CanDrag() const { return _canDrag; }
    bool IsDragging() const { return _dragging; }

private:
    void HandleDispatchAction(DraggableButton::DBeginDrag action) override;
    void OnUpdate() override;
    void OnDestroy() override;

    void MoveBy(float deltaX, float deltaZ);
    Ref<Transform> Rig() const;
    Ref<TweenSequence> NewSequence();
    void StopSequence();

    SERIALIZED(Data, _data);
    SERIALIZED(Vector3, _zoomInOffset);
    SERIALIZED(float, _zoomInDuration, 1.0f);
    SERIALIZED(float, _hold, 1.0f);
    SERIALIZED(float, _backToStartDuration, 2.0f);
    SERIALIZED(Vector3, _floorSelectedZoomInOffset);
    SERIALIZED(float, _floorSelectedZoomInDuration, 0.6f);
    SERIALIZED(float, _floorSelectedWipeDelay, 0.4f);

    Ref<DispatchSystem> _dispatch;
    Vector3 _minPosition;
    Vector3 _maxPosition;
    Vector3 _mousePosition;
    bool _dragging = false;
    bool _canDrag = true;
    Ref<TweenSequence> _introSequence;
};

}  // namespace Taviolo
