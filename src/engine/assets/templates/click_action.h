#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/scene/methods.h"
#include "engine/ui/event_handlers.h"

namespace Engine {

/// Calls a method by name when its object's button is clicked: a template's `click="Method argument"`.
class ClickAction final : public Component, public IPointerDownHandler {
public:
    void Bind(const Ref<Component>& target, std::string method, const MethodArgument& argument);

    void OnPointerDown(PointerEvent& event) override;

private:
    void OnWake() override;
    void Listen();
    void Invoke();

    SERIALIZED_OPTIONAL(Ref<Component>, _target);
    SERIALIZED(std::string, _method);
    SERIALIZED(std::string, _argumentText);
    SERIALIZED_OPTIONAL(Ref<Object>, _argumentObject);
};

}  // namespace Engine
