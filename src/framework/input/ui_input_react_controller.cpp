/*
 * Puts the squish of each announced button in a list and ticks it there until it is at rest.
 */
#include "framework/input/ui_input_react_controller.h"

#include "engine/scene/scene_object.h"
#include "framework/input/custom_standalone_input_module.h"
#include "framework/input/input_system.h"
#include "framework/input/ui_input_squish.h"

namespace Tessark {

void UiInputReactController::Initialize() {
    // Drops an earlier subscription, so a repeated call does not handle each press twice. The
    // input system must be initialized by now, as its module is used unchecked.
    Shutdown();
    _inputSystem->InputModule()->ButtonPressed.Add(
        {Weak{this}, &UiInputReactController::HandleButtonPressed});
}

void UiInputReactController::Shutdown() {
    if (const Ref<CustomStandaloneInputModule>& module = _inputSystem->InputModule()) {
        module->ButtonPressed.RemoveAllOf(this);
    }
}

void UiInputReactController::TickUpdate() {
    // Runs backwards, so an erase shifts only entries already visited.
    for (auto index = std::ssize(_activeSquishes) - 1; index >= 0; --index) {
        const Ref<UiInputSquish> squish = _activeSquishes[index];
        if (squish && !squish->IsInactive()) {
            squish->TickUpdate();
            continue;
        }
        if (squish) {
            // The last tick eased before the timer reached its end, so this sets the exact final
            // scale.
            squish->ResetState();
        }
        _activeSquishes.erase(_activeSquishes.begin() + index);
    }
}

void UiInputReactController::HandleButtonPressed(const Ref<SceneObject>& button) {
    if (const Ref<UiInputSquish> squish = button->GetComponent<UiInputSquish>()) {
        AddActiveSquish(squish);
    }
}

}  // namespace Tessark
