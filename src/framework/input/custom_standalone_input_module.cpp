#include "framework/input/custom_standalone_input_module.h"

#include "engine/device/application.h"
#include "engine/ui/event_handlers.h"

namespace Tessark {
namespace {

/// The object that a press on `hit` goes to.
Ref<SceneObject> PressTargetOf(const Ref<SceneObject>& hit) {
    const Ref<SceneObject> downHandler = UiEvents::FindHandler<IPointerDownHandler>(hit);
    return downHandler ? downHandler : UiEvents::FindHandler<IPointerClickHandler>(hit);
}

}  // namespace

void CustomStandaloneInputModule::Process() {
    // Only a desktop ignores input while the app lacks the focus.
    if (Application::HasFocus() || !Application::IsEditor()) {
        PointerModule::Process();
    }
}

bool CustomStandaloneInputModule::ProcessTouchEvents() {
    bool hadTransition = false;
    for (const Touch& touch : Input::Touches()) {
        const PointerState pointer = GetTouchState(touch);
        const bool isTransition = pointer.Pressed || pointer.Released;
        if (isTransition && std::exchange(hadTransition, true)) {
            RemovePointerData(*pointer.Data);
            continue;
        }
        if (AnnouncePress(pointer)) {
            ProcessTouchPress(pointer);
            if (pointer.Pressed && touch.Phase == TouchPhase::Stationary) {
                pointer.Data->EligibleForClick = false;
            }
        }
        if (pointer.Released) {
            RemovePointerData(*pointer.Data);
        } else {
            ProcessMove(*pointer.Data);
            ProcessDrag(*pointer.Data);
        }
    }
    return Input::TouchCount() > 0;
}

void CustomStandaloneInputModule::ProcessMouseEvent() {
    const PointerState left = GetMouseState(MouseButton::Left);
    if (AnnouncePress(left)) {
        ProcessMousePress(left);
    }
    ProcessMove(*left.Data);
    ProcessDrag(*left.Data);

    for (const MouseButton button : {MouseButton::Right, MouseButton::Middle}) {
        const PointerState other = GetMouseState(button);
        ProcessMousePress(other);
        ProcessDrag(*other.Data);
    }
    ProcessScroll(*left.Data);
}

bool CustomStandaloneInputModule::ShouldStartDrag(const PointerEvent& event) const {
    return !IsolatedAllowedInputObject && PointerModule::ShouldStartDrag(event);
}

bool CustomStandaloneInputModule::AnnouncePress(const PointerState& pointer) {
    if (pointer.Pressed) {
        HandlePointerClickPress(*pointer.Data);
    }
    if (IsolatedAllowedInputObject && pointer.Released) {
        HandleClick(pointer);
    }
    return ShouldProcessPress(pointer);
}

void CustomStandaloneInputModule::HandlePointerClickPress(const PointerEvent& event) {
    if (UiEvents::Handles<IPointerClickHandler>(event.Hit)) {
        ButtonPressed(event.Hit);
    }
}

void CustomStandaloneInputModule::HandleClick(const PointerState& pointer) {
    const Ref<SceneObject>& hit = pointer.Data->Hit;
    if (WillClickProcessThisFrame(pointer) && hit == PressTargetOf(hit) &&
        hit == IsolatedAllowedInputObject) {
        IsolatedInputObjectClicked();
    }
}

bool CustomStandaloneInputModule::WillClickProcessThisFrame(const PointerState& pointer) {
    const PointerEvent& event = *pointer.Data;
    const Ref<SceneObject> pressTarget = pointer.Pressed ? PressTargetOf(event.Hit) : event.PointerPress;
    return pointer.Released && (pointer.Pressed || event.EligibleForClick) && pressTarget &&
           pressTarget == UiEvents::FindHandler<IPointerClickHandler>(event.Hit);
}

bool CustomStandaloneInputModule::ShouldProcessPress(const PointerState& pointer) const {
    if (BypassIsolatedAllowedInputObject || !IsolatedAllowedInputObject) {
        return true;
    }
    return pointer.Pressed ? pointer.Data->Hit == IsolatedAllowedInputObject : pointer.Released;
}

}  // namespace Tessark
