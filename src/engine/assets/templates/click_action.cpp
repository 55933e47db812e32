/*
 * Connects a button's click to a method call by name. `Bind` only stores the target, method and
 * argument, which are read at the click, so it may run before or after the listener is added.
 */
#include "engine/assets/templates/click_action.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace Engine {

REGISTER_TYPE(ClickAction);

void ClickAction::Bind(const Ref<Component>& target, std::string method, const MethodArgument& argument) {
    _target = target;
    _method = std::move(method);
    _argumentText = argument.Text;
    _argumentObject = argument.Asset;
}

// Code clears a button's listeners freely, and what the template wired must outlast that.
void ClickAction::OnPointerDown(PointerEvent&) {
    Listen();
}

void ClickAction::OnWake() {
    Listen();
}

void ClickAction::Listen() {
    Event<>& clicked = GetComponent<Button>()->Clicked;
    // Removing first keeps it at one listener, however often the button is pressed.
    clicked.RemoveAllOf(this);
    clicked.Add({this, &ClickAction::Invoke});
}

void ClickAction::Invoke() {
    if (_target) {
        InvokeMethodOn(*_target, _method, {_argumentText, _argumentObject});
    }
}

}  // namespace Engine
