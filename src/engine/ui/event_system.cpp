/*
 * Drives UI input from a step in the frame's input phase and keeps the selection. The step begins
 * the input frame first, then lets the current system's pointer module drop lost pointers before
 * it processes the rest. `s_current` is weak and is replaced whenever a system is enabled.
 */
#include "engine/ui/event_system.h"

#include "engine/core/app_static.h"
#include "engine/scene/runtime.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/pointer_module.h"

namespace Engine {
namespace {

AppStatic<Weak<EventSystem>> s_current;

void StepInput() {
    Input::BeginFrame();
    const Ref<EventSystem> system = EventSystem::Current();
    if (!system || !system->IsActiveAndEnabled()) {
        return;
    }
    const Ref<PointerModule> module = system->GetComponent<PointerModule>();
    if (module && module->IsActiveAndEnabled()) {
        module->CancelLostPointers();
        module->Process();
    }
}

const FrameStep INPUT_STEP{FramePhase::Input, &StepInput};

}  // namespace

REGISTER_TYPE(EventSystem);

Ref<EventSystem> EventSystem::Current() {
    return *s_current;
}

void EventSystem::SetSelectedObject(const Ref<SceneObject>& object) {
    if (_selected == object) {
        return;
    }
    // The field already holds the new object while the old one hears `OnDeselect`, so a handler
    // that selects something else is not overwritten afterwards.
    UiEvents::Send(std::exchange(_selected, object).Lock(), &ISelectionHandler::OnDeselect);
    // What lost the selection may have passed it on.
    if (_selected == object) {
        UiEvents::Send(object, &ISelectionHandler::OnSelect);
    }
}

bool EventSystem::IsPointerOverUi(int fingerId) const {
    const auto isOverUi = [](Vector2 point) { return GraphicRaycaster::Raycast(point) != nullptr; };
    for (const Touch& touch : Input::Touches()) {
        if (touch.FingerId == fingerId || fingerId == ANY_POINTER) {
            // For `ANY_POINTER` the first touch decides alone; the mouse is asked only when there
            // are no touches.
            return isOverUi(touch.Position);
        }
    }
    return fingerId == ANY_POINTER && Input::IsMousePresent() && isOverUi(Input::MousePosition());
}

void EventSystem::OnEnable() {
    s_current = this;
}

}  // namespace Engine
