#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/class_info.h"
#include "engine/core/enum.h"
#include "engine/core/object.h"

/// Declares a field that templates fill and that can be found by name, with its default if one follows:
///
///     SERIALIZED(Ref<Label>, TitleLabel);
///     SERIALIZED(float, FadeDurationS, 0.25f);
///     SERIALIZED(std::vector<Row>, Rows);        // Row: a plain struct with SERIALIZED fields of its own
///
/// Numbers, bools, texts, enumerations, handles, lists and records work as they are. Any other value type
/// needs a free `bool ParseValue(std::string_view text, T& value)`.
#define SERIALIZED(Type, Name, ...) ENGINE_FIELD(Type, Name, false, __VA_ARGS__)

/// A field that the code tests for absence: it stays null when its template leaves it out.
#define SERIALIZED_OPTIONAL(Type, Name, ...) ENGINE_FIELD(Type, Name, true, __VA_ARGS__)

/// Lets a template's buttons and animation events call a method, of no or one argument, by its name.
#define CALLABLE_BY_NAME(Name)                                                                          \
    [[no_unique_address]] ::Engine::Detail::MemberMark Name##Mark {                                     \
        this, #Name, ::Engine::Detail::MethodTypeOf<&std::remove_pointer_t<decltype(this)>::Name>(this) \
    }

#define ENGINE_FIELD(Type, Name, isOptional, ...)                   \
    Type Name{__VA_ARGS__};                                         \
    [[no_unique_address]] ::Engine::Detail::MemberMark Name##Mark { \
        this, #Name, &Name, isOptional                              \
    }

namespace Engine {

/// A text whose type brings this namespace's `ParseValue` overloads into reach wherever they are declared.
struct ValueText : std::string_view {};

bool ParseValue(std::string_view text, bool& value);
bool ParseValue(std::string_view text, std::string& value);

template <class T>
    requires std::is_arithmetic_v<T>
bool ParseValue(std::string_view text, T& value);

namespace Detail {

/// Reads a name in any case and with any hyphens, a number, or several of those joined by '|'.
bool ParseEnumText(const EnumTable& table, std::string_view text, int64_t& value);

template <class T>
concept Parsable = requires(ValueText text, T& value) { ParseValue(text, value); };

}  // namespace Detail

template <Enumeration E>
bool ParseValue(std::string_view text, E& value) {
    int64_t number = 0;
    if (!Detail::ParseEnumText(Detail::EnumTableOf<E>(), text, number)) {
        return false;
    }
    value = static_cast<E>(number);
    return true;
}

/// A text that cannot be read leaves the optional as it was, absent or holding its former value.
template <Detail::Parsable T>
bool ParseValue(std::string_view text, std::optional<T>& value) {
    T parsed{};
    if (!ParseValue(ValueText{text}, parsed)) {
        return false;
    }
    value = std::move(parsed);
    return true;
}

namespace Detail {

/// The operations on values of one type, for code that knows the type only at run time. Those that do not
/// apply are null.
struct ValueType {
    /// The value's type; for a handle, the class that it points to.
    Type (*type)() = nullptr;
    bool (*parse)(std::string_view text, void* value) = nullptr;
    void (*copy)(void* to, const void* from) = nullptr;

    bool isOwningHandle = false;
    bool isObservingHandle = false;

    const ValueType* (*elementType)() = nullptr;
    size_t (*size)(const void* list) = nullptr;
    void (*resize)(void* list, size_t size) = nullptr;
    void* (*element)(void* list, size_t index) = nullptr;

    const ClassInfo& (*record)() = nullptr;
};

template <class T>
const ValueType* ValueTypeOf();

template <class T>
const ClassInfo& DescribeRecord() {
    ClassInfo& info = ClassOf<T>();
    if (!info.isDescribed) {
        ClassRecorder recorder(info);
        const T sample = T();
        recorder.Finish(&sample);
    }
    return info;
}

template <class T>
constexpr ValueType MakeValueType(std::type_identity<T>) {
    ValueType type{.type = [] { return TypeOf<T>(); }};
    if constexpr (std::is_copy_assignable_v<T>) {
        type.copy = [](void* to, const void* from) { *static_cast<T*>(to) = *static_cast<const T*>(from); };
    }
    if constexpr (Parsable<T>) {
        type.parse = [](std::string_view text, void* value) -> bool {
            return ParseValue(ValueText{text}, *static_cast<T*>(value));
        };
    }
    if constexpr (std::is_class_v<T> && std::is_default_constructible_v<T> &&
                  !std::is_same_v<T, std::string>) {
        type.record = &DescribeRecord<T>;
    }
    return type;
}

template <class T>
constexpr ValueType MakeValueType(std::type_identity<Ref<T>>) {
    return {.type = [] { return TypeOf<T>(); }, .isOwningHandle = true};
}

template <class T>
constexpr ValueType MakeValueType(std::type_identity<Weak<T>>) {
    return {.type = [] { return TypeOf<T>(); }, .isObservingHandle = true};
}

template <class T>
constexpr ValueType MakeValueType(std::type_identity<std::vector<T>>) {
    using List = std::vector<T>;
    static_assert(!std::is_same_v<T, bool>, "the elements of std::vector<bool> have no address");
    return {.type = [] { return TypeOf<List>(); },
            .elementType = &ValueTypeOf<T>,
            .size = [](const void* list) { return static_cast<const List*>(list)->size(); },
            .resize = [](void* list, size_t size) { static_cast<List*>(list)->resize(size); },
            .element = [](void* list, size_t index) -> void* { return &(*static_cast<List*>(list))[index]; }};
}

template <class T>
const ValueType* ValueTypeOf() {
    static constexpr ValueType type = MakeValueType(std::type_identity<T>{});
    return &type;
}

/// Fills in the argument of a method that is called by name.
class ArgumentSource {
public:
    virtual void Fill(const ValueType& type, void* argument) const = 0;

protected:
    ~ArgumentSource() = default;
};

struct MethodType {
    /// Null for a method without an argument.
    const ValueType* (*argumentType)() = nullptr;
    void (*call)(void* self, const ArgumentSource& source) = nullptr;
};

template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(Result (Class::*)(Argument));
template <class Result, class Class, class Argument>
std::remove_cvref_t<Argument> ArgumentOf(Result (Class::*)(Argument) const);

template <auto Method, class Class>
const MethodType* MethodTypeOf(Class*) {
    if constexpr (std::is_invocable_v<decltype(Method), Class*>) {
        static constexpr MethodType type{
            .call = [](void* self, const ArgumentSource&) { (static_cast<Class*>(self)->*Method)(); }};
        return &type;
    } else {
        using Argument = decltype(ArgumentOf(Method));
        static constexpr MethodType type{.argumentType = &ValueTypeOf<Argument>,
                                         .call = [](void* self, const ArgumentSource& source) {
                                             Argument argument{};
                                             source.Fill(*ValueTypeOf<Argument>(), &argument);
                                             (static_cast<Class*>(self)->*Method)(std::move(argument));
                                         }};
        return &type;
    }
}

/// Stands beside a member and makes it known while the first instance of a class is built. It holds nothing.
struct MemberMark {
    template <class Owner, class T>
    MemberMark(const Owner* owner, const char* name, const T* field, bool isOptional) {
        ClassRecorder::Note(typeid(Owner), owner, field,
                            {.name = name, .valueType = ValueTypeOf<T>(), .isOptional = isOptional});
    }

    template <class Owner>
    MemberMark(const Owner* owner, const char* name, const MethodType* method) {
        ClassRecorder::Note(typeid(Owner), owner, owner, {.name = name, .methodType = method});
    }

    bool operator==(const MemberMark&) const = default;
};

}  // namespace Detail

}  // namespace Engine
