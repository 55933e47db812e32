/*
 * Calls methods by name with one argument from content, converting it to whatever kind the
 * method's parameter has; the object-wide call tries each component in turn.
 */
#include "engine/scene/methods.h"

#include <fmt/format.h>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {

bool InvokeMethodOn(Object& target, std::string_view name, const MethodArgument& argument) {
    const std::optional<Method> method = FindMethod(target, name);
    if (!method) {
        return false;
    }
    method->Call([&](const Value& parameter) {
        // A reference parameter looks only at the asset, any other only at the text; empty text
        // counts as fitting and is not parsed.
        const bool fits = parameter.Kind() == ValueKind::Reference
                              ? parameter.SetReference(argument.Asset.Get())
                              : argument.Text.empty() || parameter.Parse(argument.Text);
        if (!fits) {
            throw std::invalid_argument(fmt::format("{} takes a {}", name, parameter.GetType().Name()));
        }
    });
    return true;
}

bool InvokeMethod(const SceneObject& object, std::string_view name, const MethodArgument& argument) {
    bool isFound = false;
    // Iterates over a copy, since a called method may change the object's components; an argument
    // that doesn't fit throws out of the loop, so later components are not called.
    for (const Ref<Component>& component : std::vector(object.Components())) {
        if (component && InvokeMethodOn(*component, name, argument)) {
            isFound = true;
        }
    }
    return isFound;
}

}  // namespace Engine
