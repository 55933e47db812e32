#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace Engine {

class Component;
class SceneObject;

/// What content passes to a method: a text, read as the parameter's type, or an asset.
struct MethodArgument {
    std::string Text;
    Ref<Object> Asset;

    float AsFloat() const;
    int AsInt() const;
    bool AsBool() const;

    template <class T>
    T As() const {
        if constexpr (std::is_same_v<T, bool>) {
            return AsBool();
        } else if constexpr (std::is_floating_point_v<T>) {
            return AsFloat();
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            return static_cast<T>(AsInt());
        } else if constexpr (std::is_constructible_v<T, const std::string&>) {
            return T(Text);
        } else {
            return Cast<std::remove_reference_t<decltype(*std::declval<T>())>>(Asset);
        }
    }
};

/// A component's method that buttons and animation events may call by name.
struct Method {
    std::string_view Name;
    bool (*Accepts)(const Component&);
    void (*Call)(Component&, const MethodArgument&);

    /// The method of that name in the component's class or a base of it; null when there is none.
    static const Method* Find(const Component& component, std::string_view name);
    static bool Register(Method method);

    template <class Class, auto Member>
    static Method Of(std::string_view name) {
        return {name, [](const Component& target) { return dynamic_cast<const Class*>(&target) != nullptr; },
                [](Component& target, const MethodArgument& argument) {
                    Apply(static_cast<Class&>(target), Member, argument);
                }};
    }

private:
    template <class Class, class Base, class Result, class... Parameter>
    static void Apply(Class& target, Result (Base::*member)(Parameter...),
                      [[maybe_unused]] const MethodArgument& argument) {
        (target.*member)(argument.As<std::remove_cvref_t<Parameter>>()...);
    }
};

/// Calls the method on every component of the object that has it, and says whether any had.
bool InvokeMethod(const SceneObject& object, std::string_view name, const MethodArgument& argument = {});

}  // namespace Engine

/// Lets content call a public method of no or one parameter. Write it beside the class's `REGISTER_TYPE`.
#define REGISTER_METHOD(Class, Name)                                 \
    [[maybe_unused]] static const bool s_##Class##Name##Registered = \
        ::Engine::Method::Register(::Engine::Method::Of<Class, &Class::Name>(#Name))
