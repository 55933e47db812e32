#pragma once

#include "engine/core/date_time.h"
#include "engine/ui/event_handlers.h"
#include "framework/tessark.h"

namespace Taviolo {

/// Tells a long press on its object from a short one. A finger that slides off makes neither.
class PressEventHandler : public Component,
                          public IPointerDownHandler,
                          public IPointerUpHandler,
                          public IPointerExitHandler {
public:
    Event<> OnPress;
    /// Once for each press. Lifting the finger afterwards clicks nothing.
    Event<> OnLongPress;
    Event<> OnShortRelease;

    /// In screen pixels: where the last press began, or where a short one ended.
    Vector2 PressPosition() const { return _pressPosition; }

    void OnPointerDown(PointerEvent& event) override;
    void OnPointerUp(PointerEvent& event) override;
    void OnPointerExit(PointerEvent& event) override;

protected:
    void OnWake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void EndPress();

    SERIALIZED(float, _longPressDurationSec, 1.0f);

    /// Set while a press is in progress.
    Ref<PointerEvent> _pointerDownEventData;
    Vector2 _pressPosition;
    DateTime _longPressActivationTime;
    bool _hasLongPressFired = false;
};

}  // namespace Taviolo
