#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace Engine {

class Container;
class Object;
template <class T>
class Ref;

namespace Detail {
struct TypeEntry;
}

/// A class or value type as a value: cheap to copy, compare and hash. Get one with `TypeOf<T>()`, which also
/// works for a class that is only forward-declared, or with `Object::GetType()`.
class Type {
public:
    using Factory = Ref<Object> (*)(Container* scope);

    constexpr Type() = default;

    /// The type that `info` describes.
    static Type From(const std::type_info& info);
    /// The type that `pointerInfo` points to, which may be incomplete.
    static Type FromPointer(const std::type_info& pointerInfo);

    /// The registered classes whose full name is `name` or ends in "::" and `name`.
    static std::vector<Type> FindAll(std::string_view name);
    /// The one registered class that `name` means; none when it is unknown or ambiguous.
    static Type Find(std::string_view name);
    /// Every class named by `REGISTER_TYPE`, ordered by full name.
    static std::vector<Type> Registered();

    /// "HudView"
    const std::string& Name() const;
    /// "Taviolo::HudView"
    const std::string& FullName() const;

    /// True for `base` itself and for every class that derives from it.
    bool DerivesFrom(Type base) const;

    /// True for a class named by `REGISTER_TYPE`.
    bool CanCreate() const;
    /// Makes an object of a registered class, injected from `scope`. Throws for any other type.
    Ref<Object> Create(Container* scope = nullptr) const;
    void SetFactory(Factory factory) const;

    explicit operator bool() const { return _entry != nullptr; }
    bool operator==(const Type&) const = default;
    size_t Hash() const { return std::hash<const void*>{}(_entry); }

private:
    explicit Type(Detail::TypeEntry* entry) : _entry(entry) {}

    Detail::TypeEntry* _entry = nullptr;
};

template <class T, bool IsComplete = requires { sizeof(T); }>
Type TypeOf() {
    if constexpr (IsComplete) {
        static const Type type = Type::From(typeid(T));
        return type;
    } else {
        static const Type type = Type::FromPointer(typeid(T*));
        return type;
    }
}

/// Lets the formatter print a type as its full name.
inline const std::string& format_as(Type type) {
    return type.FullName();
}

}  // namespace Engine

template <>
struct std::hash<Engine::Type> {
    size_t operator()(Engine::Type type) const { return type.Hash(); }
};
