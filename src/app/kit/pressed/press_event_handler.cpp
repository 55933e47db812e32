#include "app/kit/pressed/press_event_handler.h"

#include "engine/device/application.h"
#include "framework/time/chronos.h"

namespace Taviolo {

REGISTER_TYPE(PressEventHandler);

void PressEventHandler::OnPointerDown(PointerEvent& event) {
    _pointerDownEventData = &event;
    _pressPosition = event.Position;
    _hasLongPressFired = false;
    _longPressActivationTime = Chronos::SyncedRealTimeUtc() + TimeSpan::FromSeconds(_longPressDurationSec);
    OnPress();
}

void PressEventHandler::OnPointerUp(PointerEvent& event) {
    const bool isShortRelease = _pointerDownEventData && !_hasLongPressFired;
    EndPress();
    if (isShortRelease) {
        _pressPosition = event.Position;
        OnShortRelease();
    }
}

void PressEventHandler::OnPointerExit(PointerEvent&) {
    EndPress();
}

// Listening from waking to destruction, rather than from each enabling to the next disabling, spares a card
// or a button shown again the cost of adding its listeners anew. A disabled handler has no press to end.
void PressEventHandler::OnWake() {
    const auto endIfAway = [this] {
        if (!Application::HasFocus() || Application::IsPaused()) {
            EndPress();
        }
    };
    Application::FocusChanged().Add({Weak{this}, endIfAway});
    Application::PauseChanged().Add({Weak{this}, endIfAway});
}

void PressEventHandler::OnDisable() {
    EndPress();
}

void PressEventHandler::OnDestroy() {
    Application::FocusChanged().RemoveAllOf(this);
    Application::PauseChanged().RemoveAllOf(this);
}

void PressEventHandler::OnUpdate() {
    if (!_pointerDownEventData || _hasLongPressFired ||
        Chronos::SyncedRealTimeUtc() <= _longPressActivationTime) {
        return;
    }
    _hasLongPressFired = true;
    _pointerDownEventData->EligibleForClick = false;
    OnLongPress();
}

void PressEventHandler::EndPress() {
    _pointerDownEventData = nullptr;
}

}  // namespace Taviolo
