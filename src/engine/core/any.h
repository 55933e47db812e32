#pragma once

#include <any>
#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/object.h"

namespace Engine {

/// Holds one copyable value of any type, or nothing. It is read back as exactly that type, with two
/// conveniences: every kind of text is held as `std::string`, and a `Ref` can be read as a `Ref` to any class
/// that its object has.
class Any {
    template <class T>
    static constexpr bool IS_REF = false;
    template <class T>
    static constexpr bool IS_REF<Ref<T>> = true;

public:
    Any() = default;
    Any(std::nullptr_t) {}

    template <class T>
        requires(!std::same_as<T, Any>)
    Any(T value) {
        if constexpr (IS_REF<T>) {
            _value = Ref<Object>(value.GetObject());
        } else if constexpr (std::is_convertible_v<T, std::string_view>) {
            _value = std::string(std::move(value));
        } else {
            _value = std::move(value);
        }
    }

    /// False also for a `Ref` that tests as null.
    bool HasValue() const;
    explicit operator bool() const { return HasValue(); }

    template <class T>
    bool Is() const {
        return TryAs<T>().has_value();
    }

    template <class T>
    std::optional<T> TryAs() const {
        if constexpr (IS_REF<T>) {
            const T object = CastHeld(static_cast<T*>(nullptr));
            return object ? std::optional(object) : std::nullopt;
        } else {
            // Spelled out: for an optional `T`, deduction would make the result that `T` itself, and a value
            // of another type would read as an empty optional that is there.
            const T* value = std::any_cast<T>(&_value);
            return value != nullptr ? std::optional<T>(*value) : std::nullopt;
        }
    }

    /// Throws `std::invalid_argument`, naming both types, when it holds something else or nothing.
    template <class T>
    T As() const {
        std::optional<T> value = TryAs<T>();
        if (!value) {
            ThrowWrongType(typeid(T));
        }
        return std::move(*value);
    }

    /// The name of the held type, for messages.
    std::string TypeName() const;

private:
    template <class T>
    Ref<T> CastHeld(Ref<T>*) const {
        const auto* object = std::any_cast<Ref<Object>>(&_value);
        return object != nullptr ? Cast<T>(*object) : Ref<T>();
    }

    [[noreturn]] void ThrowWrongType(const std::type_info& wanted) const;

    std::any _value;
};

}  // namespace Engine
