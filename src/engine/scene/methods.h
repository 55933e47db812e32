#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class SceneObject;

/// What content passes to a method: a text, read as the parameter's type, or an asset.
struct MethodArgument {
    std::string Text;
    Ref<Object> Asset;
};

/// Calls the target's `CALLABLE_BY_NAME` method, and says whether it has one of that name.
bool InvokeMethodOn(Object& target, std::string_view name, const MethodArgument& argument = {});

/// The same for every component of the object; says whether any had the method.
bool InvokeMethod(const SceneObject& object, std::string_view name, const MethodArgument& argument = {});

}  // namespace Engine
